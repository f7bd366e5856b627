#include "process/process_tick.h"

void RunProcessRules(const std::vector<ProcessRuleRow>& rows, ProcessActions& actions) {
    std::vector<ProcessRuleRow> folded;
    folded.reserve(rows.size());
    for (const ProcessRuleRow& row : rows) folded.push_back(FoldedNames(row));
    RunFoldedProcessRules(folded, actions);
}

void RunFoldedProcessRules(const std::vector<ProcessRuleRow>& folded, ProcessActions& actions) {
    if (folded.empty()) return;
    // One snapshot serves every rule until a rule ends a process; the rules after that one must
    // see the process gone, as a snapshot of their own would show it.
    RunningImageNames running(actions.Snapshot());
    for (const ProcessRuleRow& rule : folded) {
        if (!ShouldEndBackground(rule, running) || !actions.Terminate(rule.background)) continue;
        actions.Count(rule.remark, rule.background);
        running = RunningImageNames(actions.Snapshot());
    }
}
