#pragma once
// The process tick as first described: a fresh process snapshot for every rule, each name found
// by walking it. Kept to check that ProcessMonitorTick acts the same, and to measure it against.
#include <windows.h>

#include "logs/activity_log.h"

void PerRuleProcessTick(HWND ruleList, ActionCount& count);
