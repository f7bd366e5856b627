#include "popup/popup_monitor.h"

#include <commctrl.h>

#include "logs/activity_log.h"
#include "popup/popup_tick.h"
#include "process/process_list.h"
#include "windows/list_view.h"

namespace {

enum RuleColumn { kTitle = 1, kClass, kProcess, kSize, kRemark, kMode };

class MonitorActions final : public PopupActions {
public:
    explicit MonitorActions(HWND countLabel) : countLabel_(countLabel) {}
    bool Close(HWND window) override { return AskWindowToClose(window); }
    void Hide(const std::string& title) override { HideWindowsByTitle(title); }
    void Terminate(const std::string& processName) override { (void)TerminateProcessByName(processName); }
    void LogHidden(const std::string& remark, const std::string& modeText) override {
        AppendLogRecord(LogKind::Popup, remark, modeText);
    }
    void CountClosed(const std::string& remark, const std::string& modeText) override {
        CountAction(LogKind::Popup, countLabel_, remark, modeText);
    }

private:
    HWND countLabel_;
};

BOOL CALLBACK HideIfTitleContains(HWND window, LPARAM param) {
    char title[256] = {};
    ::GetWindowTextA(window, title, sizeof title);
    if (ContainsGbk(title, *reinterpret_cast<const std::string*>(param))) ::ShowWindow(window, SW_HIDE);
    return TRUE;
}

}  // namespace

std::vector<PopupRuleRow> ReadPopupRuleRows(HWND list) {
    const int count = ListRowCount(list);
    std::vector<PopupRuleRow> rows;
    rows.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int row = 0; row < count; ++row) {
        rows.push_back({ListCell(list, row, kTitle), ListCell(list, row, kClass), ListCell(list, row, kProcess),
                        ListCell(list, row, kSize), ListCell(list, row, kRemark), ListCell(list, row, kMode)});
    }
    return rows;
}

void PopupMonitorTick(HWND ruleList, HWND countLabel) {
    MonitorActions actions(countLabel);
    RunPopupRules(ReadPopupRuleRows(ruleList), actions);
}

void HideWindowsByTitle(const std::string& title) {
    if (title.empty()) return;
    ::EnumWindows(HideIfTitleContains, reinterpret_cast<LPARAM>(&title));
}
