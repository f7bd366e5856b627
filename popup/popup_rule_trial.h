#pragma once
// Trying a popup rule on the windows open now, as the monitor's next tick would see them, without
// acting on any of them.
#include <string>

#include "popup/popup_rules.h"

// What the rule would do now: the windows it would close or hide and the program it would end; or,
// when it would do nothing, which part of it rules out the nearest window.
std::string TryPopupRule(const PopupRuleRow& row);
