#pragma once
// The process rule editor (ProcessRuleWindow): lists the process rules; adds, changes, deletes
// and browses them.
#include "windows/rule_editor.h"

class MainWindow;

// The editor's window class; its caption is "进程管理".
inline constexpr char kProcessRuleWindowClass[] = "PelvaneProcessRuleWindow";

// Opens the editor modally over the host's window and returns once it has closed; false when it
// could not be opened, and then nothing was changed.
[[nodiscard]] bool RunProcessRuleWindow(RuleEditorHost& host);
// The same over the main window (navigation button 3, 图形按钮2).
[[nodiscard]] bool RunProcessRuleWindow(MainWindow& main);
