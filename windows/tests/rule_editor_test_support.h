#pragma once
// What the rule editors' tests share: a stand-in for the main window as the editor's host, and
// this test program's folder as the run folder with the state file and settings in it.
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/gdiplus_session.h"
#include "toolkit/handles.h"
#include "windows/form_builder.h"
#include "windows/rule_editor.h"

// A real window with the main window's layout, whose hidden page holds the monitor's rule list.
// It records what the editor asks of it.
class StandInMainWindow : public RuleEditorHost {
public:
    // `stateField` is the editor's monitor's switch in the state file, `period` its timer's;
    // `showRules` fills the rule list from the table file, as the main window shows its rules.
    StandInMainWindow(const char* ruleList, int stateField, UINT period, void (*showRules)(HWND list));

    [[nodiscard]] bool Built() const { return built_; }
    [[nodiscard]] HWND Window() const override { return window_.Get(); }
    [[nodiscard]] HWND RuleList() const { return form_.Control(ruleList_); }
    [[nodiscard]] std::string SkinFile() const override;
    void StopMonitor() override;
    void RulesChanged() override { showRules_(RuleList()); }
    void RestartMonitorIfOn() override;
    void ShowAgain() override;

    // "stop", "show" and "start <period>", in the order asked.
    [[nodiscard]] const std::vector<std::string>& Calls() const { return calls_; }
    // Rows of the rule list when the editor last stopped or started the monitor.
    [[nodiscard]] int RowsAtLastPeriod() const { return rowsAtLastPeriod_; }
    // Forgets what was asked, for the next opening of an editor.
    void ForgetCalls() {
        calls_.clear();
        rowsAtLastPeriod_ = -1;
    }

private:
    // Pictures and cursors are drawn with GDI+, which the program starts before its first window.
    GdiplusSession gdiplus_;
    WindowHandle window_;
    BuiltForm form_;
    bool built_;
    const char* ruleList_;
    int stateField_;
    UINT period_;
    void (*showRules_)(HWND list);
    std::vector<std::string> calls_;
    int rowsAtLastPeriod_ = -1;
};

// What the monitors leave when they count or log: each kind's stored count and whether its log
// file exists. A rule tried in an editor leaves it as it was.
std::string MonitorTraces();

// "\config" with the state file (every switch off) and the settings template; removed again,
// with `extraFiles`, at the end.
class EditorRunFolder {
public:
    explicit EditorRunFolder(std::vector<std::string> extraFiles);
    ~EditorRunFolder();
    EditorRunFolder(const EditorRunFolder&) = delete;
    EditorRunFolder& operator=(const EditorRunFolder&) = delete;

    [[nodiscard]] bool Ready() const { return ready_; }
    // Turns a monitor's switch in the state file on or off.
    [[nodiscard]] static bool SetSwitch(int stateField, bool on);

private:
    void RemoveFiles() const;

    std::vector<std::string> files_;
    bool ready_ = false;
};
