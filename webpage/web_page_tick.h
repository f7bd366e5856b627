#pragma once
// One pass of the web-page monitor over its rules, once a browser is known to run.
#include <windows.h>

#include <string>
#include <vector>

#include "webpage/page_windows.h"
#include "webpage/web_page_rules.h"

// What a tick does to the pages it finds. The monitor does it for real; tests record it.
class WebPageActions {
public:
    virtual ~WebPageActions() = default;
    virtual void Close(HWND page) = 0;
    virtual void Terminate(const std::string& browserExe) = 0;
    virtual void Count(const std::string& logText, const std::string& modeText) = 0;
};

// Each rule in order looks for its page among `windows`; a found page is closed, or the browser
// `browserExe` is ended, and counted whether or not the window answered.
void RunWebPageRules(const std::vector<WebPageRuleRow>& rows, const PageWindows& windows, const std::string& browserExe,
                     WebPageActions& actions);
// The same for the rules the monitor holds.
void RunWebPageRules(const WebPageRuleSet& rules, const PageWindows& windows, const std::string& browserExe,
                     WebPageActions& actions);
