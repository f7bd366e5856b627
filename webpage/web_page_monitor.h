#pragma once
// The web-page monitor: the handler of the main window's 1000 ms web-page timer.
#include <windows.h>

#include <vector>

#include "logs/activity_log.h"
#include "process/window_census.h"

#include "webpage/web_page_rules.h"

// The first browser whose frame window is open, in the order of BrowserWindowClasses; an empty
// class name when none is.
struct Browser {
    const char* className = "";
    HWND firstWindow = nullptr;
};
Browser DetectBrowser();
// The same answer from a look at all windows: the first of the first class that has one, the
// classes compared as FindWindowA compares them.
Browser DetectBrowser(const WindowCensus& census);

// The rows of the rule list `网页信息_超级列表框` (a report list in this process), in list order.
std::vector<WebPageRuleRow> ReadWebPageRuleRows(HWND list);

// One tick: when a browser runs (any of the common ones if "支持常见浏览器" is "1", otherwise
// Internet Explorer), each rule whose title is part of a visible window's title closes that
// window or ends the browser's process, and is counted on `count` (`已关闭网页数量_标签`)
// and in the web-page log. Never ends this program's own process.
void WebPageMonitorTick(const WebPageRuleSet& rules, ActionCount& count);

// The tick's work as far as one window an event named, at once: when a rule's title is part of
// that window's, the rules act as at a tick on the windows listed before it and on it
// (PageWindows::DownTo), the others being left to the tick. False when a rule takes the window
// but it does not show yet, so that a later look judges it.
[[nodiscard]] bool CheckWindowForWebPageRules(const WebPageRuleSet& rules, ActionCount& count, HWND window);
