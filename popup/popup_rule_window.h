#pragma once
// The popup rule editor (PopupRuleWindow): lists the popup rules; adds, changes, deletes and
// browses them; fills a rule in from a live window with the picker.
#include "windows/rule_editor.h"

// The editor's window class; its caption is "弹窗管理".
inline constexpr char kPopupRuleWindowClass[] = "PelvanePopupRuleWindow";

// Opens the editor modally over the host's window and returns once it has closed; false when it
// could not be opened, and then nothing was changed.
[[nodiscard]] bool RunPopupRuleWindow(RuleEditorHost& host);
