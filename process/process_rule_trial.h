#pragma once
// Trying a process rule on the processes running now, as the monitor's next tick would see them,
// without ending any.
#include <string>

#include "process/process_monitor_rules.h"

// Whether the rule's program, background and dependent processes run, and so whether the next
// tick would end the background process.
std::string TryProcessRule(const ProcessRuleRow& row);
