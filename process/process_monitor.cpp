/*
 * Joins the rule list and the process tick to the running system. MonitorActions lists processes,
 * ends them through TerminateProcessByName and counts each ending in the process log. It also
 * keeps the last snapshot it took. Once the tick is over, ProcessMonitorTick uses that snapshot to
 * pick out the running rule programs, so it needs no further snapshot.
 */
#include "process/process_monitor.h"

#include "logs/activity_log.h"
#include "process/process_rule_table.h"
#include "process/process_tick.h"
#include "toolkit/gbk_text.h"
#include "windows/rule_list.h"

namespace {
class MonitorActions final : public ProcessActions {
public:
    explicit MonitorActions(ActionCount& count) : count_(count) {}
    // Each call replaces the kept copy. After the tick it therefore holds the snapshot taken after
    // the last ending, or the only snapshot taken.
    std::vector<ProcessInfo> Snapshot() override {
        snapshot_ = ListProcesses();
        return snapshot_;
    }
    [[nodiscard]] const std::vector<ProcessInfo>& LastSnapshot() const { return snapshot_; }
    bool Terminate(const std::string& imageName) override { return TerminateProcessByName(imageName); }
    void Count(const std::string& remark, const std::string& background) override {
        CountAction(LogKind::Process, count_, remark, background);
    }

private:
    ActionCount& count_;
    std::vector<ProcessInfo> snapshot_;
};

// Yields one id per matching process, in snapshot order, so a program running twice gives two ids.
std::vector<std::uint32_t> RunningPrograms(const std::unordered_set<std::string>& programs,
                                           const std::vector<ProcessInfo>& processes) {
    std::vector<std::uint32_t> ids;
    for (const ProcessInfo& process : processes) {
        if (programs.count(ToLowerAscii(process.imageName)) != 0) ids.push_back(process.processId);
    }
    return ids;
}
}  // namespace

std::vector<ProcessRuleRow> ReadProcessRuleRows(HWND list) {
    // ProcessRuleOfCells skips the "编号" cell, so the four rule fields come from columns 1 to 4.
    return DecodeListRows(list, kProcessRuleColumns, ProcessRuleOfCells);
}

std::vector<std::uint32_t> ProcessMonitorTick(const ProcessRuleSet& rules, ActionCount& count) {
    MonitorActions actions(count);
    // With no rules the tick takes no snapshot, so LastSnapshot stays empty and no program ids are
    // returned.
    RunFoldedProcessRules(rules.Folded(), actions);
    return RunningPrograms(rules.Programs(), actions.LastSnapshot());
}
