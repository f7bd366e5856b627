#pragma once
// The main window as the host of the rule editors and of the home-page lock window.
#include "app/monitor_host.h"

// Opens the editor of the monitor's rules modally over the main window (not for the home page).
bool RunRuleEditor(MonitorPanel& main, LogKind monitor);
// Opens the home-page lock window modally over the main window.
bool RunHomePageLock(MonitorPanel& main);
