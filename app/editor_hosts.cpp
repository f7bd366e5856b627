/*
 * Adapts the main window to the interfaces the rule editors and the home-page lock window call
 * back into. RunRuleEditor picks the popup, process or web-page editor by monitor kind and gives
 * it an EditorHost bound to that monitor, whose calls stop, reload and restart it on the panel.
 * RunHomePageLock gives the lock window a LockHost, which keeps the monitor state table open from
 * BeginLocking until EndLocking.
 */
#include "app/editor_hosts.h"

#include <optional>

#include "app/monitor_switches.h"
#include "app/monitor_state_table.h"
#include "app/skin_files.h"
#include "homepage/home_page_lock_window.h"
#include "popup/popup_rule_window.h"
#include "process/process_rule_window.h"
#include "store/scoped_table.h"
#include "toolkit/run_folder.h"
#include "webpage/web_page_rule_window.h"

namespace {
class EditorHost final : public RuleEditorHost {
public:
    // Holds a reference to the panel; both hosts live on the stack of the Run function that shows
    // the modal window.
    EditorHost(MonitorPanel& main, LogKind monitor) : main_(main), monitor_(monitor) {}

    [[nodiscard]] HWND Window() const override { return main_.Handle(); }
    [[nodiscard]] std::string SkinFile() const override { return CurrentSkinFile(); }
    void StopMonitor() override { ::StopMonitor(main_, monitor_); }
    void RulesChanged() override { main_.ReloadRules(monitor_); }
    void RestartMonitorIfOn() override { RestartMonitorFromState(main_, monitor_); }
    void ShowAgain() override { main_.ShowCentred(); }

private:
    MonitorPanel& main_;
    LogKind monitor_;
};

// Holds the state file while the lock window shows; the other monitors' logging makes their logs
// current meanwhile, so every use selects it again.
class LockHost final : public HomePageLockHost {
public:
    explicit LockHost(MonitorPanel& main) : main_(main) {}

    [[nodiscard]] HWND Window() const override { return main_.Handle(); }
    [[nodiscard]] std::string SkinFile() const override { return CurrentSkinFile(); }

    // Stops the home-page monitor and closes every table before opening the state file; when it
    // does not open, the locked page returned is empty.
    std::string BeginLocking() override {
        ::StopMonitor(main_, LogKind::HomePage);
        CloseAllTables();
        state_.emplace(RunPath(kMonitorStateFile), kTablePassword);
        if (!state_->IsOpen()) return {};
        ShowPageLocked(main_, ReadBool(state_field::kPageLocked));
        return ReadText(state_field::kLockedPage);
    }

    // The monitor's switch goes on with the lock; the popup, process and web-page switches stay.
    void LockPage(const std::string& page) override {
        main_.SetLockedPage(page);
        if (!state_ || !state_->Select()) return;
        // One slot per state field, with only three of them set; state_field numbers count from 1,
        // hence the - 1.
        std::vector<FieldValue> record(MonitorStateFields().size());
        record[state_field::kHomeOn - 1] = true;
        record[state_field::kLockedPage - 1] = page;
        record[state_field::kPageLocked - 1] = true;
        (void)ModifyRecord(record);
    }

    void EndLocking() override {
        // Ends the state table's scope before FollowHomePageLock runs.
        state_.reset();
        FollowHomePageLock(main_);
    }

private:
    MonitorPanel& main_;
    std::optional<ScopedTable> state_;
};
}  // namespace

bool RunRuleEditor(MonitorPanel& main, LogKind monitor) {
    EditorHost host(main, monitor);
    switch (monitor) {
    case LogKind::Popup:
        return RunPopupRuleWindow(host);
    case LogKind::Process:
        return RunProcessRuleWindow(host);
    case LogKind::WebPage:
        return RunWebPageRuleWindow(host);
    // The home page has no rule editor here: this case, like any value not listed, returns false.
    case LogKind::HomePage:
        break;
    }
    return false;
}

bool RunHomePageLock(MonitorPanel& main) {
    LockHost host(main);
    return RunHomePageLockWindow(host);
}
