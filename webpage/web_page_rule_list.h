#pragma once
// The web-page rules shown in a list: the main window's, which shows the rules the monitor holds,
// and the editor's.
#include <windows.h>

#include "webpage/web_page_rules.h"

// Empties `list`, then one row per record of the current table (WebPageRuleCells). Neither opens
// nor closes the table; leaves it on its last record.
void FillWebPageRuleList(HWND list);
// The same from the rule file, opened and closed again; an unreadable file leaves `list` empty.
void LoadWebPageRuleList(HWND list);
// The rules of the rule file, read once both for the monitor and for `list`, which shows them as
// LoadWebPageRuleList does; none when the file does not open.
WebPageRuleSet LoadWebPageRules(HWND list);
