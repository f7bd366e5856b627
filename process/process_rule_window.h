#pragma once
// The process rule editor (ProcessRuleWindow): lists the process rules; adds, changes, deletes
// and browses them.
#include "windows/rule_editor.h"

// The editor's window class; its caption is "进程管理".
inline constexpr char kProcessRuleWindowClass[] = "PelvaneProcessRuleWindow";

// Opens the editor modally over the host's window and returns once it has closed; false when it
// could not be opened, and then nothing was changed.
[[nodiscard]] bool RunProcessRuleWindow(RuleEditorHost& host);
