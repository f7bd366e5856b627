#pragma once
// The four monitors in one table: what differs from one to the next, for the timers, the switches,
// the state file, the count labels and the hidden rule lists. A monitor's kind is its log's kind.
#include <windows.h>

#include <array>

#include "logs/log_tables.h"

inline constexpr UINT kPopupPeriod = 500;
inline constexpr UINT kProcessPeriod = 3000;
inline constexpr UINT kHomePagePeriod = 1000;
inline constexpr UINT kWebPagePeriod = 1000;

struct MonitorKind {
    LogKind kind;
    // The main window's timer, by its name in the layout; also the window property that tells
    // automation the running period.
    const char* timer;
    UINT period;      // ms, while the switch is on
    int stateField;   // the switch in the state file (state_field)
    const char* switchButton;
    const char* countLabel;
    const char* ruleList;  // the hidden list that shows the rules; none for the home page
    const char* logMenuItem;  // the menus' item that opens the log's viewer
    const char* recordBox;    // the settings center's box that stops counting and logging
};

// In the order of LogKind.
const std::array<MonitorKind, 4>& MonitorKinds();
const MonitorKind& KindOf(LogKind kind);
