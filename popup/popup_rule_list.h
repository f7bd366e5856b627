#pragma once
// The popup rules shown in a list: the main window's, which shows the rules the monitor holds, and
// the editor's.
#include <windows.h>

#include "popup/popup_rule_set.h"

// Empties `list`, then one row per record of the current table (PopupRuleCells). Neither opens
// nor closes the table; leaves it on its last record.
void FillPopupRuleList(HWND list);
// The same from the rule file, opened and closed again; an unreadable file leaves `list` empty.
void LoadPopupRuleList(HWND list);
// The rules of the rule file, read once both for the monitor and for `list`, which shows them as
// LoadPopupRuleList does; none when the file does not open.
PopupRuleSet LoadPopupRules(HWND list);
