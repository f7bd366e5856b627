#pragma once
// Checking one window the moment an event names it, instead of waiting for the next tick.
#include <windows.h>

#include "popup/popup_rule_set.h"
#include "popup/popup_tick.h"

// What a tick would do about `window`: every rule whose lookup may find it runs in list order as
// the tick runs it, its own lookup first, so it acts on the window the tick would. The other rules
// wait for the tick. This program's own windows are never checked.
void CheckPopupWindow(HWND window, const PopupRuleSet& rules, PopupActions& actions);
