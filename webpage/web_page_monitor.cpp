#include "webpage/web_page_monitor.h"

#include <algorithm>
#include <optional>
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

Browser DetectBrowser(const WindowCensus& census) {
    for (const char* className : BrowserWindowClasses()) {
        std::wstring wide;
        (void)WidenGbk(className, wide);
        const std::wstring folded = FoldedCase(wide);
        for (const CensusWindow& window : census.Windows()) {
            if (FoldedCase(window.className) == folded) return {className, window.window};
        }
    }
    return {};
}

std::vector<WebPageRuleRow> ReadWebPageRuleRows(HWND list) {
    std::vector<WebPageRuleRow> rows;
    for (const ListRow& cells : ReadListRows(list, kWebPageRuleColumns)) rows.push_back(WebPageRuleRowOfCells(cells));
    return rows;
}

namespace {
// The browser a tick would act for and the rows it would read, or nothing when it would not look
// for pages at all.
struct TickSetting {
    const std::vector<WebPageRuleRow>* rows = nullptr;
    std::string browserExe;
};

const std::vector<WebPageRuleRow>& MonitorRows(HWND ruleList) {
    static CachedListRules<WebPageRuleRow> rules(kWebPageRuleColumns, WebPageRuleRowOfCells);
    return rules.Of(ruleList);
}

std::optional<TickSetting> WatchedBrowser(HWND ruleList, const Browser& browser) {
    // Without a browser no setting makes the tick look further; the settings file is not read.
    if (!browser.firstWindow) return std::nullopt;
    const std::string commonBrowsers = WatchDependsOnSetting(browser.className)
                                           ? ReadSetting(setting::kWebPages, setting::kCommonBrowsers)
                                           : std::string();
    if (!WatchesBrowser(browser.className, commonBrowsers)) return std::nullopt;
    const std::vector<WebPageRuleRow>& rows = MonitorRows(ruleList);
    if (rows.empty()) return std::nullopt;
    // Asking another process for its program's path is slow; only a rule that ends it needs it.
    if (!AnyRuleEndsBrowser(rows)) return TickSetting{&rows, {}};
    return TickSetting{&rows, FileNameOfPath(ExePathOfWindow(browser.firstWindow))};
}

bool AnyRuleTakes(const std::vector<WebPageRuleRow>& rows, const std::string& title) {
    return std::any_of(rows.begin(), rows.end(), [&](const WebPageRuleRow& row) {
        return WebPageModeOf(row.mode) != WebPageMode::Nothing && TitleHasPart(title, row.title);
    });
}
}  // namespace

void WebPageMonitorTick(HWND ruleList, HWND countLabel) {
    // The browser is found in the look at all windows the popup tick has usually just taken, not
    // by a lookup per browser class, each a trip to the window server under Wine.
    WindowCensus& census = RecentWindowCensus(CensusReader::WebPage);
    const std::optional<TickSetting> watched = WatchedBrowser(ruleList, DetectBrowser(census));
    if (!watched) return;
    // Every title is read once here; each rule then re-checks only the window it would act on.
    const PageWindows windows(census);
    MonitorActions actions(countLabel);
    RunWebPageRules(*watched->rows, windows, watched->browserExe, actions);
}

bool CheckWindowForWebPageRules(HWND ruleList, HWND countLabel, HWND window) {
    // Most windows no rule takes: one read of the title, "" once the window is gone, and neither
    // the browser's detection nor the settings file. A renaming later is another event.
    if (!AnyRuleTakes(MonitorRows(ruleList), WindowTitle(window)) || IsOwnWindow(window)) return true;
    if (!IsWindowShown(window)) return false;
    const std::optional<TickSetting> watched = WatchedBrowser(ruleList, DetectBrowser());
    if (!watched) return true;
    MonitorActions actions(countLabel);
    RunWebPageRules(*watched->rows, PageWindows::DownTo(window), watched->browserExe, actions);
    return true;
}
