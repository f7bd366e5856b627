#pragma once
// The web-page rules shown in a list: the main window's working copy, which the web-page monitor
// reads, and the editor's list.
#include <windows.h>

// Empties `list`, then one row per record of the current table (WebPageRuleCells). Neither opens
// nor closes the table; leaves it on its last record.
void FillWebPageRuleList(HWND list);
// The same from the rule file, opened and closed again; an unreadable file leaves `list` empty.
void LoadWebPageRuleList(HWND list);
