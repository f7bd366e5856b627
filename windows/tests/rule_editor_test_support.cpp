#include "windows/tests/rule_editor_test_support.h"

#include "app/monitor_state_table.h"
#include "logs/log_tables.h"
#include "toolkit/run_folder.h"
#include "app/settings.h"
#include "toolkit/settings_file.h"
#include "app/skin_files.h"
#include "store/scoped_table.h"
#include "toolkit/files.h"
#include "windows/list_view.h"
#include "windows/main_window_layout.h"

// Members initialise in declaration order: the GDI+ session, then the window, then the empty form,
// and only then `built_`, so BuildForm always gets a live window and a constructed form.
// SW_SHOWNOACTIVATE shows the window without taking activation.
StandInMainWindow::StandInMainWindow(const char* ruleList, int stateField, UINT period, void (*showRules)(HWND list))
    : window_(::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr)),
      built_(BuildForm(window_.Get(), MainWindowLayout(), form_)),
      ruleList_(ruleList),
      stateField_(stateField),
      period_(period),
      showRules_(showRules) {
    ::ShowWindow(window_.Get(), SW_SHOWNOACTIVATE);
}

std::string StandInMainWindow::SkinFile() const { return EnsureSkinFile(); }

void StandInMainWindow::StopMonitor() {
    calls_.push_back("stop");
    // The row count taken here lets a test see whether the rule list was refreshed before the
    // monitor stopped.
    rowsAtLastPeriod_ = ListRowCount(RuleList());
}

// As the main window does: a missing or unreadable state file leaves the monitor stopped.
void StandInMainWindow::RestartMonitorIfOn() {
    const ScopedTable state(RunPath(kMonitorStateFile), kTablePassword);
    // Because of the `||`, ReadBool is never called when the state file failed to open.
    if (!state.IsOpen() || !ReadBool(stateField_)) return;
    // A period of 1000 is recorded as "start 1000".
    calls_.push_back("start " + std::to_string(period_));
    rowsAtLastPeriod_ = ListRowCount(RuleList());
}

void StandInMainWindow::ShowAgain() {
    calls_.push_back("show");
    ::ShowWindow(window_.Get(), SW_SHOW);
}

std::string MonitorTraces() {
    std::string traces;
    for (const ActivityLog& log : ActivityLogs()) {
        // The log counts as written when the file has any attributes at all, that is, when it
        // exists.
        const bool logged = ::GetFileAttributesA(RunPath(log.file).c_str()) != INVALID_FILE_ATTRIBUTES;
        // A count of 3 with its log present adds "3 logged; "; each kind's entry ends with "; ".
        traces += ReadSetting(setting::kCounts, log.counterKey) + (logged ? " logged; " : " not logged; ");
    }
    return traces;
}

EditorRunFolder::EditorRunFolder(std::vector<std::string> extraFiles) : files_(std::move(extraFiles)) {
    files_.push_back(RunPath(kMonitorStateFile));
    files_.push_back(SettingsPath());
    // These are deleted now and at destruction along with the caller's files, so nothing from an
    // earlier run carries over.
    files_.push_back(RunPath("\\添加规则说明.txt"));
    (void)CreateFolder(RunPath("\\config"));
    RemoveFiles();
    CreateMonitorStateIfMissing(RunPath(kMonitorStateFile));
    // Ready only when both the settings template was written and the state file now exists.
    ready_ = WriteSettingsTemplate(SettingsPath()) && FileExists(RunPath(kMonitorStateFile));
}

EditorRunFolder::~EditorRunFolder() {
    // Tables are closed first so the files can be deleted. RemoveDirectoryA succeeds only once the
    // folder is empty.
    CloseAllTables();
    RemoveFiles();
    ::RemoveDirectoryA(RunPath("\\config").c_str());
}

void EditorRunFolder::RemoveFiles() const {
    for (const std::string& path : files_) ::DeleteFileA(path.c_str());
}

bool EditorRunFolder::SetSwitch(int stateField, bool on) {
    const std::string path = RunPath(kMonitorStateFile);
    if (!OpenTable(path, kTablePassword)) return false;
    // The vector is sized to the field number, so the switch lands in the last slot: field 3 gives
    // three values, with index 2 set and the earlier ones default FieldValues.
    std::vector<FieldValue> values(static_cast<size_t>(stateField));
    values.back() = on;
    const bool changed = ModifyRecord(values);
    // The table is closed whether or not the record changed.
    CloseTable(path);
    return changed;
}
