#pragma once
// Trying a web-page rule on the windows open now, as the monitor's next tick would see them,
// without closing or ending anything.
#include <string>

#include "webpage/web_page_rules.h"

// The windows whose title holds the rule's title, whether the browser condition holds, and so what
// the next tick would do.
std::string TryWebPageRule(const WebPageRuleRow& row);
