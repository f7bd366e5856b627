/*
 * Runs the tick the slow way for comparison. It reads the rows from the list, and for every rule
 * it takes a new snapshot and looks up each folded name by a linear walk. When the decision holds,
 * it ends the process and counts it. The decision is the same as ShouldEndBackground's.
 */
#include "process/tests/per_rule_process_tick.h"

#include <algorithm>
#include <string>
#include <vector>

#include "logs/activity_log.h"
#include "process/process_list.h"
#include "process/process_monitor.h"
#include "toolkit/gbk_text.h"

namespace {

bool AnyNamed(const std::vector<ProcessInfo>& processes, const std::string& foldedName) {
    return std::any_of(processes.begin(), processes.end(), [&](const ProcessInfo& process) {
        // Each image name is folded again on every comparison.
        return ToLowerAscii(process.imageName) == foldedName;
    });
}

}  // namespace

void PerRuleProcessTick(HWND ruleList, ActionCount& count) {
    for (const ProcessRuleRow& row : ReadProcessRuleRows(ruleList)) {
        const std::string program = ToLowerAscii(row.program);
        const std::string background = ToLowerAscii(row.background);
        const std::string dependent = ToLowerAscii(row.dependent);
        // One snapshot per rule, so 500 rules take 500 snapshots in a single tick.
        const std::vector<ProcessInfo> processes = ListProcesses();
        const bool programRunning = AnyNamed(processes, program);
        const bool backgroundRunning = AnyNamed(processes, background);
        // This is the same test as DependentGiven: a dependent of only spaces counts as not given.
        const bool dependentGiven = dependent.find_first_not_of(' ') != std::string::npos;
        const bool dependentRunning = dependentGiven && AnyNamed(processes, dependent);
        if (programRunning || !backgroundRunning || dependentRunning) continue;
        // Only an ending that succeeds is counted, and the count and log get the folded background
        // name.
        if (TerminateProcessByName(background)) CountAction(LogKind::Process, count, row.remark, background);
    }
}
