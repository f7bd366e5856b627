#pragma once
// The web-page rule editor (WebPageRuleWindow): lists the web-page rules; adds, changes, deletes
// and browses them; takes a page's title from a browser window with the picker; switches the
// monitor between Internet Explorer alone and the common browsers.
#include "windows/rule_editor.h"

// The editor's window class; its caption is "网页管理".
inline constexpr char kWebPageRuleWindowClass[] = "PelvaneWebPageRuleWindow";

// Opens the editor modally over the host's window and returns once it has closed; false when it
// could not be opened, and then nothing was changed.
[[nodiscard]] bool RunWebPageRuleWindow(RuleEditorHost& host);
