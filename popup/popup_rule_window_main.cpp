// The popup rule editor opened from the main window.
#include "app/main_window.h"
#include "app/monitor_switches.h"
#include "popup/popup_rule_list.h"
#include "popup/popup_rule_window.h"

namespace {
class MainWindowHost : public PopupEditorHost {
public:
    explicit MainWindowHost(MainWindow& main) : main_(main) {}

    [[nodiscard]] HWND Window() const override { return main_.Handle(); }
    [[nodiscard]] HWND RuleList() const override { return main_.Control(kMainPopupRuleList); }
    void StopPopupMonitor() override { main_.SetTimerPeriod(MainTimer::Popup, 0); }
    void ShowAgain() override { main_.ShowCentred(); }
    void RestartPopupMonitor() override { RestartMonitorFromState(main_, Monitor::Popup); }

private:
    MainWindow& main_;
};
}  // namespace

bool RunPopupRuleWindow(MainWindow& main) {
    MainWindowHost host(main);
    return RunPopupRuleWindow(host);
}
