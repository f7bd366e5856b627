/*
 * Gives each log test a fresh run folder and removes it afterwards. SetUp first runs TearDown, so
 * files left by a run that stopped early go too. It then makes the config and log folders, writes
 * the settings template, creates the log tables, and binds `count_` to a hidden label. TearDown
 * closes every table before deleting the files. Label reads the count back from the label's text.
 */
#include "logs/tests/log_folder_test.h"

#include "app/settings.h"
#include "logs/log_tables.h"
#include "store/table_store.h"
#include "toolkit/files.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"

namespace {
// Deletes only the plain files directly in `folder`, skipping subfolders, so that
// RemoveDirectoryA, which removes only empty folders, can then succeed. A folder that cannot be
// listed returns at once.
void RemoveFolderFiles(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ::DeleteFileA((folder + "\\" + entry.cFileName).c_str());
        }
    } while (::FindNextFileA(find, &entry));
    ::FindClose(find);
}
}  // namespace

void LogFolderTest::SetUp() {
    TearDown();
    ASSERT_TRUE(CreateFolder(RunPath("\\config")));
    ASSERT_TRUE(CreateFolder(RunPath("\\log")));
    ASSERT_TRUE(WriteSettingsTemplate(SettingsPath()));
    CreateLogTablesIfMissing(RunFolder());
    // WS_POPUP without WS_VISIBLE keeps the label unseen, while its text still holds the count.
    label_ = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 80, 24, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(label_, nullptr);
    count_ = ActionCount(label_);
}

void LogFolderTest::TearDown() {
    CloseAllTables();
    if (label_) ::DestroyWindow(label_);
    label_ = nullptr;
    for (const char* folder : {"\\config", "\\log"}) {
        RemoveFolderFiles(RunPath(folder));
        ::RemoveDirectoryA(RunPath(folder).c_str());
    }
}

std::string LogFolderTest::Label() const {
    // Text longer than 63 characters is cut, and the zeroed buffer makes a failed read return "".
    char text[64] = {};
    ::GetWindowTextA(label_, text, sizeof text);
    return text;
}
