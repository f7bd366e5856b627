#pragma once
// The web-page tick as first described: every rule enumerates all top-level windows anew and sends
// each visible one WM_GETTEXTLENGTH and WM_GETTEXT, and a close waits for the window's answer.
// Kept to check that WebPageMonitorTick acts the same, and to measure it against.
#include <windows.h>

#include "logs/activity_log.h"

void PerRuleWebPageTick(HWND ruleList, ActionCount& count);
