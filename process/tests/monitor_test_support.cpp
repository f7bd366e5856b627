/*
 * Builds the rule list and count label the monitors use, hidden in a popup, so that tick code
 * reads rows and updates the count through real window handles. RunFolderFiles resets the run
 * folder's settings file and logs when it is created and deletes them when it is destroyed. Its
 * static helpers read back the stored counters and the log records.
 */
#include "process/tests/monitor_test_support.h"

#include <commctrl.h>

#include "toolkit/run_folder.h"
#include "app/settings.h"
#include "toolkit/settings_file.h"
#include "store/table_store.h"
#include "toolkit/files.h"
#include "windows/list_view.h"

RuleListWindow::RuleListWindow(const std::vector<std::string>& columns) {
    // The list view control class must be registered before WC_LISTVIEWA windows can be created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    // Without WS_VISIBLE the popup and its children stay hidden.
    parent_.Reset(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr));
    list_ = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 600, 300, parent_.Get(), nullptr,
                              nullptr, nullptr);
    label_ = ::CreateWindowExA(0, "STATIC", "0", WS_CHILD, 0, 300, 100, 20, parent_.Get(), nullptr, nullptr, nullptr);
    // Ties the count to the label, so every count shown updates the label text that Count reads.
    count_ = ActionCount(label_);
    count_.Show("0");
    for (size_t column = 0; column < columns.size(); ++column) {
        LVCOLUMNA spec{};
        spec.mask = LVCF_TEXT | LVCF_WIDTH;
        spec.cx = 100;
        spec.pszText = const_cast<char*>(columns[column].c_str());
        ::SendMessageA(list_, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&spec));
    }
}

void RuleListWindow::SetRows(const std::vector<RowCells>& rows) {
    ClearListRows(list_);
    for (const RowCells& row : rows) {
        // The number is the row count before the append plus one, so rows are numbered 1, 2, 3 in
        // order.
        RowCells cells{std::to_string(ListRowCount(list_) + 1)};
        cells.insert(cells.end(), row.begin(), row.end());
        (void)AppendListRow(list_, cells);
    }
}

void RuleListWindow::SetCount(const std::string& text) { count_.Show(text); }

std::string RuleListWindow::Count() const {
    // GetWindowTextA cuts longer label text to fit these 64 bytes.
    char text[64] = {};
    ::GetWindowTextA(label_, text, sizeof text);
    return text;
}

RunFolderFiles::RunFolderFiles() {
    (void)CreateFolder(RunPath("\\config"));
    (void)CreateFolder(RunPath("\\log"));
    ::DeleteFileA(SettingsPath().c_str());
    for (const ActivityLog& log : ActivityLogs()) ::DeleteFileA(RunPath(log.file).c_str());
    ready_ = WriteSettingsTemplate(SettingsPath());
    CreateLogTablesIfMissing(RunFolder());
}

RunFolderFiles::~RunFolderFiles() {
    ::DeleteFileA(SettingsPath().c_str());
    for (const ActivityLog& log : ActivityLogs()) ::DeleteFileA(RunPath(log.file).c_str());
    ::RemoveDirectoryA(RunPath("\\config").c_str());
    ::RemoveDirectoryA(RunPath("\\log").c_str());
}

std::string RunFolderFiles::StoredCount(LogKind kind) { return ReadSetting(setting::kCounts, LogOf(kind).counterKey); }

std::vector<LogRecord> RunFolderFiles::LogRecords(LogKind kind) {
    const std::string path = RunPath(LogOf(kind).file);
    std::vector<LogRecord> records;
    if (!OpenTable(path)) return records;
    GoToFirstRecord();
    // Reads RecordCount records, taking fields 1 to 3 from each and moving to the next record
    // after each one.
    for (int i = 0; i < RecordCount(); ++i) {
        records.push_back({ReadText(1), ReadText(2), ReadText(3)});
        (void)SkipRecords(1);
    }
    CloseTable(path);
    return records;
}
