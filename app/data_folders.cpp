#include "app/data_folders.h"

#include <windows.h>

#include "toolkit/run_folder.h"
#include "app/settings.h"
#include "toolkit/settings_file.h"
#include "app/skin_files.h"
#include "logs/log_tables.h"
#include "toolkit/files.h"
#include "toolkit/handles.h"
#include "windows/message_texts.h"

namespace {
// A file made and deleted at once: the folder's attributes and ACL do not tell what a share or a
// virtualised folder really allows.
bool CanMakeFileIn(const std::string& folder) {
    const std::string probe = folder + "\\pelvane-" + std::to_string(::GetCurrentProcessId()) + ".tmp";
    const FileHandle file(::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                        nullptr));
    return static_cast<bool>(file);
}

// The run folder, or config\ inside it, when no file can be made there; else empty.
std::string UnwritableDataFolder() {
    const std::string run = RunFolder();
    if (!CanMakeFileIn(run)) return run;
    const std::string config = RunPath("\\config");
    if (FolderExists(config) && !CanMakeFileIn(config)) return config;
    return {};
}
}  // namespace

void CreateDataFoldersIfMissing() {
    const std::string config = RunPath("\\config");
    if (!FolderExists(config) && CreateFolder(config)) (void)WriteSettingsTemplate(SettingsPath());

    const std::string log = RunPath("\\log");
    if (!FolderExists(log) && CreateFolder(log)) CreateLogTablesIfMissing(RunFolder());

    CreateSkinFolderIfMissing();
}

void WarnIfRunFolderUnwritable() {
    const std::string folder = UnwritableDataFolder();
    if (folder.empty()) return;
    const std::string text = "Pelvane 不能在这个文件夹中保存规则和设置：\r\n\r\n" + folder +
                             "\r\n\r\n在这里添加的规则和更改的设置都不会被保存。请把 Pelvane 所在的整个文件夹移到"
                             "可以写入的位置（例如 %LOCALAPPDATA%\\Pelvane），或者用安装程序安装，然后再运行。";
    ::MessageBoxA(nullptr, text.c_str(), kNoticeCaption, kWarningButtons);
}
