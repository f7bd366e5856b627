#include "process/process_monitor.h"

#include "logs/activity_log.h"
#include "process/process_rule_table.h"
#include "process/process_tick.h"
#include "windows/rule_list.h"

namespace {
class MonitorActions final : public ProcessActions {
public:
    explicit MonitorActions(HWND countLabel) : countLabel_(countLabel) {}
    std::vector<ProcessInfo> Snapshot() override { return ListProcesses(); }
    bool Terminate(const std::string& imageName) override { return TerminateProcessByName(imageName); }
    void Count(const std::string& remark, const std::string& background) override {
        CountAction(LogKind::Process, countLabel_, remark, background);
    }

private:
    HWND countLabel_;
};
}  // namespace

std::vector<ProcessRuleRow> ReadProcessRuleRows(HWND list) {
    std::vector<ProcessRuleRow> rows;
    for (const ListRow& cells : ReadListRows(list, kProcessRuleColumns)) rows.push_back(ProcessRuleOfCells(cells));
    return rows;
}

void ProcessMonitorTick(HWND ruleList, HWND countLabel) {
    static CachedListRules<ProcessRuleRow> rules(kProcessRuleColumns, ProcessRuleOfCells);
    MonitorActions actions(countLabel);
    RunProcessRules(rules.Of(ruleList), actions);
}
