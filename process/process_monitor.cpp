#include "process/process_monitor.h"

#include "logs/activity_log.h"
#include "process/process_list.h"
#include "windows/list_view.h"

namespace {
enum RuleColumn { kProgram = 1, kBackground, kDependent, kRemark };
}  // namespace

std::vector<ProcessRuleRow> ReadProcessRuleRows(HWND list) {
    const int count = ListRowCount(list);
    std::vector<ProcessRuleRow> rows;
    rows.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int row = 0; row < count; ++row) {
        rows.push_back({ListCell(list, row, kProgram), ListCell(list, row, kBackground), ListCell(list, row, kDependent),
                        ListCell(list, row, kRemark)});
    }
    return rows;
}

void ProcessMonitorTick(HWND ruleList, HWND countLabel) {
    const std::vector<ProcessRuleRow> rows = ReadProcessRuleRows(ruleList);
    if (rows.empty()) return;
    // One snapshot serves every rule until a rule ends a process; the rules after that one must
    // see the process gone, as a snapshot of their own would show it.
    RunningImageNames running(ListProcesses());
    for (const ProcessRuleRow& row : rows) {
        const ProcessRuleRow rule = FoldedNames(row);
        if (!ShouldEndBackground(rule, running) || !TerminateProcessByName(rule.background)) continue;
        CountAction(LogKind::Process, countLabel, rule.remark, rule.background);
        running = RunningImageNames(ListProcesses());
    }
}
