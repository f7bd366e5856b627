#pragma once
// The main window as the host of a rule editor.
#include "app/main_window.h"
#include "windows/rule_editor.h"

class MainWindowEditorHost : public RuleEditorHost {
public:
    // `timer` is the editor's monitor's; `ruleList` names its working copy of the rules.
    MainWindowEditorHost(MainWindow& main, MainTimer timer, const char* ruleList)
        : main_(main), timer_(timer), ruleList_(ruleList) {}

    [[nodiscard]] HWND Window() const override { return main_.Handle(); }
    [[nodiscard]] HWND RuleList() const override { return main_.Control(ruleList_); }
    void SetMonitorPeriod(UINT period) override { main_.SetTimerPeriod(timer_, period); }
    void ShowAgain() override { main_.ShowCentred(); }

private:
    MainWindow& main_;
    MainTimer timer_;
    const char* ruleList_;
};
