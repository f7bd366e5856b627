#pragma once
// The process monitor: the handler of the main window's 3000 ms process timer.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "logs/activity_log.h"
#include "process/process_monitor_rules.h"

// The rows of the rule list `进程信息_超级列表框` (a report list in this process), in list order.
std::vector<ProcessRuleRow> ReadProcessRuleRows(HWND list);

// One tick: for each rule in order, ends one instance of its background process when its program
// and its dependent are not running, and counts each ending on `count` (`进程关闭数量_标签`)
// and in the process log. Never ends this program's own process. Returns the ids of the running
// processes that are a rule's program: when one exits, its background process may be due to end.
std::vector<std::uint32_t> ProcessMonitorTick(const ProcessRuleSet& rules, ActionCount& count);
