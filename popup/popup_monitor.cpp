#include "popup/popup_monitor.h"

#include "logs/activity_log.h"
#include "popup/popup_rule_table.h"
#include "popup/popup_tick.h"
#include "process/process_list.h"
#include "process/window_closer.h"
#include "process/window_facts.h"
#include "toolkit/gbk_text.h"
#include "windows/rule_list.h"

namespace {

class MonitorActions final : public PopupActions {
public:
    explicit MonitorActions(HWND countLabel) : countLabel_(countLabel) {}
    bool Close(HWND window) override { return closer_.Close(window) == CloseAnswer::Closed; }
    bool Hide(const std::string& title) override { return HideWindowsByTitle(title) > 0; }
    void Terminate(const std::string& processName) override { (void)TerminateProcessByName(processName); }
    void LogHidden(const std::string& remark, const std::string& modeText) override {
        AppendLogRecord(LogKind::Popup, remark, modeText);
    }
    void CountClosed(const std::string& remark, const std::string& modeText) override {
        CountAction(LogKind::Popup, countLabel_, remark, modeText);
    }

private:
    HWND countLabel_;
    WindowCloser closer_;
};

}  // namespace

std::vector<PopupRuleRow> ReadPopupRuleRows(HWND list) {
    std::vector<PopupRuleRow> rows;
    for (const ListRow& cells : ReadListRows(list, kPopupRuleColumns)) rows.push_back(PopupRuleRowOfCells(cells));
    return rows;
}

void PopupMonitorTick(HWND ruleList, HWND countLabel) {
    static CachedListRules<PopupRuleRow> rules(kPopupRuleColumns, PopupRuleRowOfCells);
    // What the lookups compare, worked out again only with the rules.
    static std::vector<RuleKeys> keys;
    const std::vector<PopupRuleRow>& rows = rules.Of(ruleList);
    if (rules.ReadAgain()) keys = RuleKeysOf(rows);
    MonitorActions actions(countLabel);
    RunKeyedPopupRules(rows, keys, actions);
}

std::vector<HWND> WindowsWithTitlePart(const std::string& title) {
    std::vector<HWND> found;
    if (title.empty()) return found;
    for (const WindowFacts& window : ReadTopLevelWindows(kWindowTitle | kWindowProcess)) {
        if (window.processId != ::GetCurrentProcessId() && ContainsGbk(window.title, title)) found.push_back(window.window);
    }
    return found;
}

int HideWindowsByTitle(const std::string& title) {
    int shown = 0;
    for (HWND window : WindowsWithTitlePart(title)) {
        // ShowWindow answers whether the window was visible before.
        if (::ShowWindow(window, SW_HIDE)) ++shown;
    }
    return shown;
}
