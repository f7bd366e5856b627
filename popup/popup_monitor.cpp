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
    MonitorActions(HWND countLabel, PendingCloses& pending) : countLabel_(countLabel), pending_(pending) {}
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
        CountAction(LogKind::Popup, countLabel_, remark, modeText);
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
    HWND countLabel_;
    PendingCloses& pending_;
    WindowCloser closer_;
    std::vector<HiddenWindow> hidden_;
};

}  // namespace

std::vector<PopupRuleRow> ReadPopupRuleRows(HWND list) {
    std::vector<PopupRuleRow> rows;
    for (const ListRow& cells : ReadListRows(list, kPopupRuleColumns)) rows.push_back(PopupRuleRowOfCells(cells));
    return rows;
}

namespace {
// The rules as the list holds them, with what the lookups compare and the index of a window's
// check, worked out again only when the list changes.
class MonitorRules {
public:
    void Refresh(HWND ruleList) {
        rows_ = &cache_.Of(ruleList);
        if (!cache_.ReadAgain()) return;
        keys_ = RuleKeysOf(*rows_);
        index_ = RuleIndex(keys_);
    }
    [[nodiscard]] const std::vector<PopupRuleRow>& Rows() const { return *rows_; }
    [[nodiscard]] const std::vector<RuleKeys>& Keys() const { return keys_; }
    [[nodiscard]] const RuleIndex& Index() const { return index_; }

private:
    CachedListRules<PopupRuleRow> cache_{kPopupRuleColumns, PopupRuleRowOfCells};
    const std::vector<PopupRuleRow>* rows_ = nullptr;
    std::vector<RuleKeys> keys_;
    RuleIndex index_;
};

MonitorRules& CurrentRules(HWND ruleList) {
    static MonitorRules rules;
    rules.Refresh(ruleList);
    return rules;
}
}  // namespace

void PopupMonitorTick(HWND ruleList, HWND countLabel, PendingCloses& pending) {
    MonitorRules& rules = CurrentRules(ruleList);
    MonitorActions actions(countLabel, pending);
    actions.CountGoneWindows();
    RunKeyedPopupRules(rules.Rows(), rules.Keys(), actions);
}

void CheckWindowForPopupRules(HWND ruleList, HWND countLabel, PendingCloses& pending, HWND window) {
    MonitorRules& rules = CurrentRules(ruleList);
    MonitorActions actions(countLabel, pending);
    actions.CountGoneWindows();
    CheckPopupWindow(window, rules.Rows(), rules.Keys(), rules.Index(), actions);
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
