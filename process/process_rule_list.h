#pragma once
// The process rules shown in a list: the main window's working copy, which the process monitor
// reads, and the editor's list.
#include <windows.h>

class MainWindow;

inline constexpr char kMainProcessRuleList[] = "进程信息_超级列表框";

// Empties `list`, then adds one row per record of the current table: "编号" (the record's
// position) and fields 2 to 5. Neither opens nor closes the table; leaves it on its last record.
void FillProcessEditorList(HWND list);
// The same from the rule file, opened and closed again; an unreadable file leaves `list` empty.
void FillProcessList(HWND mainList);
// Start-up: the main window's list filled from the rule file.
void LoadProcessRulesAtStartup(MainWindow& main);
