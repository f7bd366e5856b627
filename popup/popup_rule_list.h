#pragma once
// The popup rules shown in a list: the main window's working copy, which the popup monitor reads,
// and the editor's list.
#include <windows.h>

class MainWindow;

inline constexpr char kMainPopupRuleList[] = "弹窗信息_超级列表框";

// Empties `list`, then adds one row per record of the current table: "编号" (the record's
// position), fields 2 to 6, and the display text of the mode. Leaves the table on its last record.
void LoadPopupRuleList(HWND list);

// Start-up: the rule file opened, copied into the main window's rule list, and closed again.
void LoadPopupRulesAtStartup(HWND ruleList);
void LoadPopupRulesAtStartup(MainWindow& main);
