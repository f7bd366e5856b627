#include "webpage/web_page_tick.h"

void RunWebPageRules(const std::vector<WebPageRuleRow>& rows, const PageWindows& windows, const std::string& browserExe,
                     WebPageActions& actions) {
    for (const WebPageRuleRow& row : rows) {
        const WebPageMode mode = WebPageModeOf(row.mode);
        if (mode == WebPageMode::Nothing) continue;
        HWND page = windows.FindWindowByTitlePart(row.title);
        if (!page) continue;
        if (mode == WebPageMode::Close) actions.Close(page);
        if (mode == WebPageMode::EndBrowser) actions.Terminate(browserExe);
        actions.Count(LogTextOf(row), row.mode);
    }
}
