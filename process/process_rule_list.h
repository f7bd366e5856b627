#pragma once
// The process rules shown in a list: the main window's working copy, which the process monitor
// reads, and the editor's list.
#include <windows.h>

// Empties `list`, then one row per record of the current table (ProcessRuleCells). Neither opens
// nor closes the table; leaves it on its last record.
void FillProcessRuleList(HWND list);
// The same from the rule file, opened and closed again; an unreadable file leaves `list` empty.
void LoadProcessRuleList(HWND list);
