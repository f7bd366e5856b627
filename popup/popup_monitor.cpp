#include "popup/popup_monitor.h"

#include "logs/activity_log.h"
#include "logs/hidden_windows.h"
#include "popup/pending_closes.h"
#include "popup/popup_rule_table.h"
#include "popup/popup_tick.h"
#include "popup/window_check.h"
#include "process/process_list.h"
#include "process/window_closer.h"
#include "process/window_facts.h"
#include "toolkit/gbk_text.h"
#include "windows/rule_list.h"

namespace {

class MonitorActions final : public PopupActions {
public:
    MonitorActions(ActionCount& count, PendingCloses& pending) : count_(count), pending_(pending) {}
    CloseAnswer Close(HWND window) override {
        const CloseAnswer answer = closer_.Close(window);
        // Answered at last, with 0 (counted now, not once more when it is gone) or with a refusal
        // (never counted). A window gone before this post was closed by an earlier one: it stays
        // to be counted at the next look.
        if (answer == CloseAnswer::Closed || (answer == CloseAnswer::Refused && ::IsWindow(window))) {
            pending_.Forget(window);
        }
        return answer;
    }
    void CountWhenGone(HWND window, const PopupRuleRow& row) override { pending_.Add(window, row); }
    // The windows hidden are kept with the record that logs them, so that the user can show one again.
    bool Hide(const PopupRuleRow& row) override {
        hidden_.clear();
        for (HWND window : WindowsToHide(row)) {
            // The user showed it again from the home page: not hidden a second time.
            if (WasShownAgain(window)) continue;
            // ShowWindow answers whether the window was visible before.
            if (::ShowWindow(window, SW_HIDE)) hidden_.push_back(HiddenWindowOf(window));
        }
        return !hidden_.empty();
    }
    void Terminate(const std::string& processName) override { (void)TerminateProcessByName(processName); }
    void LogHidden(const std::string& remark, const std::string& modeText) override {
        RememberHiddenWindows(AppendLogRecord(LogKind::Popup, remark, modeText), std::move(hidden_));
        hidden_.clear();
    }
    void CountClosed(const std::string& remark, const std::string& modeText) override {
        CountAction(LogKind::Popup, count_, remark, modeText);
    }

    // The closings the earlier ticks did not wait for whose windows are gone now, as the answer 0
    // would have been: the rule's program ended, the closing counted and logged.
    void CountGoneWindows() {
        for (const PopupRuleRow& row : pending_.TakeGone()) {
            if (!row.process.empty()) Terminate(TrimSpaces(row.process));
            CountClosed(row.remark, row.mode);
        }
    }

private:
    ActionCount& count_;
    PendingCloses& pending_;
    WindowCloser closer_;
    std::vector<HiddenWindow> hidden_;
};

}  // namespace

std::vector<PopupRuleRow> ReadPopupRuleRows(HWND list) {
    return DecodeListRows(list, kPopupRuleColumns, PopupRuleRowOfCells);
}

void PopupMonitorTick(const PopupRuleSet& rules, ActionCount& count, PendingCloses& pending) {
    MonitorActions actions(count, pending);
    actions.CountGoneWindows();
    RunPopupRules(rules, actions);
}

void CheckWindowForPopupRules(const PopupRuleSet& rules, ActionCount& count, PendingCloses& pending, HWND window) {
    MonitorActions actions(count, pending);
    actions.CountGoneWindows();
    CheckPopupWindow(window, rules, actions);
}

std::vector<HWND> WindowsWithTitlePart(const std::string& title) {
    std::vector<HWND> found;
    if (title.empty()) return found;
    for (const WindowFacts& window : ReadTopLevelWindows(kWindowTitle | kWindowProcess)) {
        if (window.processId != ::GetCurrentProcessId() && ContainsGbk(window.title, title)) found.push_back(window.window);
    }
    return found;
}

namespace {
int HideWindows(const std::vector<HWND>& windows) {
    int shown = 0;
    for (HWND window : windows) {
        // ShowWindow answers whether the window was visible before.
        if (::ShowWindow(window, SW_HIDE)) ++shown;
    }
    return shown;
}
}  // namespace

int HideWindowsByTitle(const std::string& title) { return HideWindows(WindowsWithTitlePart(title)); }

std::vector<HWND> WindowsToHide(const PopupRuleRow& row) {
    if (!row.title.empty()) return WindowsWithTitlePart(row.title);
    std::vector<HWND> found;
    if (row.className.empty()) return found;
    // The class compared as the rule's lookup compares it, an atom name such as "#32770" included.
    for (HWND window = ::FindWindowExA(nullptr, nullptr, row.className.c_str(), nullptr); window;
         window = ::FindWindowExA(nullptr, window, row.className.c_str(), nullptr)) {
        if (IsOwnWindow(window)) continue;
        RECT client{};
        ::GetClientRect(window, &client);
        if (RuleApplies(row.size, SizeText(client.right, client.bottom), true)) found.push_back(window);
    }
    return found;
}

int HideRuleWindows(const PopupRuleRow& row) { return HideWindows(WindowsToHide(row)); }
