#include "webpage/web_page_monitor.h"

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
    explicit MonitorActions(ActionCount& count) : count_(count) {}
    // The answer is not used: a close is counted whether or not the window answered.
    void Close(HWND page) override { (void)closer_.Close(page); }
    void Terminate(const std::string& browserExe) override { (void)TerminateProcessByName(browserExe); }
    void Count(const std::string& logText, const std::string& modeText) override {
        CountAction(LogKind::WebPage, count_, logText, modeText);
    }

private:
    ActionCount& count_;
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
    return DecodeListRows(list, kWebPageRuleColumns, WebPageRuleRowOfCells);
}

namespace {
// Whether a tick would look for pages at all, and for which browser's process: nothing when it
// would not.
std::optional<std::string> WatchedBrowser(const WebPageRuleSet& rules, const Browser& browser) {
    // Without a browser no setting makes the tick look further; the settings file is not read.
    if (!browser.firstWindow) return std::nullopt;
    const std::string commonBrowsers = WatchDependsOnSetting(browser.className)
                                           ? ReadSetting(setting::kWebPages, setting::kCommonBrowsers)
                                           : std::string();
    if (!WatchesBrowser(browser.className, commonBrowsers)) return std::nullopt;
    if (rules.Rows().empty()) return std::nullopt;
    // Asking another process for its program's path is slow; only a rule that ends it needs it.
    if (!AnyRuleEndsBrowser(rules.Rows())) return std::string();
    return FileNameOfPath(ExePathOfWindow(browser.firstWindow));
}

bool AnyRuleTakes(const WebPageRuleSet& rules, const std::string& title) {
    for (size_t rule = 0; rule < rules.Rows().size(); ++rule) {
        if (rules.Modes()[rule] != WebPageMode::Nothing && TitleHasPart(title, rules.Rows()[rule].title)) return true;
    }
    return false;
}
}  // namespace

void WebPageMonitorTick(const WebPageRuleSet& rules, ActionCount& count) {
    // The browser is found in the look at all windows the popup tick has usually just taken, not
    // by a lookup per browser class, each a trip to the window server under Wine.
    WindowCensus& census = RecentWindowCensus(CensusReader::WebPage);
    const std::optional<std::string> browserExe = WatchedBrowser(rules, DetectBrowser(census));
    if (!browserExe) return;
    // Every title is read once here; each rule then re-checks only the window it would act on.
    const PageWindows windows(census);
    MonitorActions actions(count);
    RunWebPageRules(rules, windows, *browserExe, actions);
}

bool CheckWindowForWebPageRules(const WebPageRuleSet& rules, ActionCount& count, HWND window) {
    // Most windows no rule takes: one read of the title, "" once the window is gone, and neither
    // the browser's detection nor the settings file. A renaming later is another event.
    if (!AnyRuleTakes(rules, WindowTitle(window)) || IsOwnWindow(window)) return true;
    if (!IsWindowShown(window)) return false;
    const std::optional<std::string> browserExe = WatchedBrowser(rules, DetectBrowser());
    if (!browserExe) return true;
    MonitorActions actions(count);
    RunWebPageRules(rules, PageWindows::DownTo(window), *browserExe, actions);
    return true;
}
