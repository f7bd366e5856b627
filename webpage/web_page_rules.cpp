/*
 * Turns rule rows into modes and answers the monitor's browser questions without looking at any
 * window: mode texts map to WebPageMode, a WebPageRuleSet keeps each row's mode at the same index
 * as the row, and the browser tests compare class names only.
 */
#include "webpage/web_page_rules.h"

#include <algorithm>

#include "toolkit/gbk_text.h"

WebPageMode WebPageModeOf(std::string_view modeText) {
    if (modeText == "模拟关闭") return WebPageMode::Close;
    if (modeText == "结束进程") return WebPageMode::EndBrowser;
    return WebPageMode::Nothing;
}

// modes_ is filled in step with rows_, so Modes()[i] is the mode of Rows()[i] and both vectors
// have the same length, which RunWebPageRules relies on.
WebPageRuleSet::WebPageRuleSet(std::vector<WebPageRuleRow> rows) : rows_(std::move(rows)) {
    modes_.reserve(rows_.size());
    for (const WebPageRuleRow& row : rows_) modes_.push_back(WebPageModeOf(row.mode));
}

const std::string& LogTextOf(const WebPageRuleRow& row) { return row.remark.empty() ? row.title : row.remark; }

const std::array<const char*, 11>& BrowserWindowClasses() {
    static const std::array<const char*, 11> kClasses{
        kInternetExplorerClass,       "SE_SogouExplorerFrame", "QQBrowser_CefBrowserWindow",
        "360se5_Frame",               "Chrome_WidgetWin_0",    "Chrome_WidgetWin_1",
        "Maxthon3Cls_MainFrm",        "OperaWindowClass",      "MozillaWindowClass",
        "RC_CORAL_CLASS_FRAME2",      "{7597C4B1-F62C-4e83-A35F-8B69C8779DC1}",
    };
    return kClasses;
}

bool WatchesBrowser(std::string_view detectedClass, std::string_view commonBrowsersSetting) {
    // With "1", any non-empty class counts, e.g. "MozillaWindowClass"; with any other value, "" or
    // "true" included, only "IEFrame" does.
    if (commonBrowsersSetting == "1") return !detectedClass.empty();
    return detectedClass == kInternetExplorerClass;
}

bool WatchDependsOnSetting(std::string_view detectedClass) {
    return !detectedClass.empty() && detectedClass != kInternetExplorerClass;
}

bool AnyRuleEndsBrowser(const std::vector<WebPageRuleRow>& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const WebPageRuleRow& row) { return WebPageModeOf(row.mode) == WebPageMode::EndBrowser; });
}

// The empty check comes first, so ContainsGbk is never asked about an empty part.
bool TitleHasPart(std::string_view title, std::string_view part) { return !part.empty() && ContainsGbk(title, part); }

