#include "webpage/web_page_monitor.h"

#include <string>

#include "logs/activity_log.h"
#include "process/process_list.h"
#include "process/window_closer.h"
#include "process/window_facts.h"
#include "toolkit/gbk_text.h"
#include "toolkit/settings_file.h"
#include "webpage/web_page_tick.h"
#include "webpage/web_rule_table.h"
#include "windows/rule_list.h"

namespace {

class MonitorActions final : public WebPageActions {
public:
    explicit MonitorActions(HWND countLabel) : countLabel_(countLabel) {}
    // The answer is not used: a close is counted whether or not the window answered.
    void Close(HWND page) override { (void)closer_.Close(page); }
    void Terminate(const std::string& browserExe) override { (void)TerminateProcessByName(browserExe); }
    void Count(const std::string& logText, const std::string& modeText) override {
        CountAction(LogKind::WebPage, countLabel_, logText, modeText);
    }

private:
    HWND countLabel_;
    WindowCloser closer_;
};

}  // namespace

Browser DetectBrowser() {
    for (const char* className : BrowserWindowClasses()) {
        if (HWND window = ::FindWindowA(className, nullptr)) return {className, window};
    }
    return {};
}

std::vector<WebPageRuleRow> ReadWebPageRuleRows(HWND list) {
    std::vector<WebPageRuleRow> rows;
    for (const ListRow& cells : ReadListRows(list, kWebPageRuleColumns)) rows.push_back(WebPageRuleRowOfCells(cells));
    return rows;
}

void WebPageMonitorTick(HWND ruleList, HWND countLabel) {
    static CachedListRules<WebPageRuleRow> rules(kWebPageRuleColumns, WebPageRuleRowOfCells);
    const Browser browser = DetectBrowser();
    // Without a browser no setting makes the tick look further; the settings file is not read.
    if (!browser.firstWindow) return;
    if (!WatchesBrowser(browser.className, ReadSetting(setting::kWebPages, setting::kCommonBrowsers))) return;
    const std::vector<WebPageRuleRow>& rows = rules.Of(ruleList);
    if (rows.empty()) return;
    const std::string browserExe = FileNameOfPath(ExePathOfWindow(browser.firstWindow));
    // Every title is read once here; each rule then re-checks only the window it would act on.
    const PageWindows windows;
    MonitorActions actions(countLabel);
    RunWebPageRules(rows, windows, browserExe, actions);
}
