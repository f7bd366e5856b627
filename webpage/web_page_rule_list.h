#pragma once
// The web-page rules shown in a list: the main window's working copy, which the web-page monitor
// reads, and the editor's list.
#include <windows.h>

class MainWindow;

inline constexpr char kMainWebPageRuleList[] = "网页信息_超级列表框";

// Empties `list`, then adds one row per record of the current table: "编号" (the record's
// position), the title, the remark and the display text of the mode. Neither opens nor closes the
// table; leaves it on its last record.
void LoadWebPageRuleList(HWND list);

// Start-up: the rule file opened, copied into the list, and closed again.
void LoadWebPageRulesAtStartup(HWND ruleList);
void LoadWebPageRulesAtStartup(MainWindow& main);
