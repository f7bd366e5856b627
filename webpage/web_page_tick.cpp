/*
 * Runs the rules over one PageWindows and reports each decision to a WebPageActions, so the
 * monitor acts for real while the trial only records; the row overload builds a WebPageRuleSet so
 * both share one loop.
 */
#include "webpage/web_page_tick.h"

void RunWebPageRules(const std::vector<WebPageRuleRow>& rows, const PageWindows& windows, const std::string& browserExe,
                     WebPageActions& actions) {
    RunWebPageRules(WebPageRuleSet(rows), windows, browserExe, actions);
}

void RunWebPageRules(const WebPageRuleSet& rules, const PageWindows& windows, const std::string& browserExe,
                     WebPageActions& actions) {
    for (size_t rule = 0; rule < rules.Rows().size(); ++rule) {
        const WebPageRuleRow& row = rules.Rows()[rule];
        const WebPageMode mode = rules.Modes()[rule];
        // A rule whose mode text is unknown, or that finds no window, is skipped without being
        // counted.
        if (mode == WebPageMode::Nothing) continue;
        HWND page = windows.FindWindowByTitlePart(row.title);
        if (!page) continue;
        if (mode == WebPageMode::Close) actions.Close(page);
        // browserExe is passed on as the caller gave it.
        if (mode == WebPageMode::EndBrowser) actions.Terminate(browserExe);
        actions.Count(LogTextOf(row), row.mode);
    }
}
