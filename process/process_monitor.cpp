#include "process/process_monitor.h"

#include <unordered_set>

#include "logs/activity_log.h"
#include "process/process_rule_table.h"
#include "process/process_tick.h"
#include "toolkit/gbk_text.h"
#include "windows/rule_list.h"

namespace {
class MonitorActions final : public ProcessActions {
public:
    explicit MonitorActions(HWND countLabel) : countLabel_(countLabel) {}
    std::vector<ProcessInfo> Snapshot() override {
        snapshot_ = ListProcesses();
        return snapshot_;
    }
    [[nodiscard]] const std::vector<ProcessInfo>& LastSnapshot() const { return snapshot_; }
    bool Terminate(const std::string& imageName) override { return TerminateProcessByName(imageName); }
    void Count(const std::string& remark, const std::string& background) override {
        CountAction(LogKind::Process, countLabel_, remark, background);
    }

private:
    HWND countLabel_;
    std::vector<ProcessInfo> snapshot_;
};

ProcessRuleRow FoldedRuleOfCells(const ListRow& cells) { return FoldedNames(ProcessRuleOfCells(cells)); }

std::unordered_set<std::string> NamedPrograms(const std::vector<ProcessRuleRow>& folded) {
    std::unordered_set<std::string> programs;
    for (const ProcessRuleRow& rule : folded) programs.insert(rule.program);
    return programs;
}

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
    std::vector<ProcessRuleRow> rows;
    for (const ListRow& cells : ReadListRows(list, kProcessRuleColumns)) rows.push_back(ProcessRuleOfCells(cells));
    return rows;
}

std::vector<std::uint32_t> ProcessMonitorTick(HWND ruleList, HWND countLabel) {
    // Folded once when read, not at every tick.
    static CachedListRules<ProcessRuleRow> rules(kProcessRuleColumns, FoldedRuleOfCells);
    MonitorActions actions(countLabel);
    // The programs the rules name, worked out again only with the rules.
    static std::unordered_set<std::string> programs;
    const std::vector<ProcessRuleRow>& folded = rules.Of(ruleList);
    if (rules.ReadAgain()) programs = NamedPrograms(folded);
    RunFoldedProcessRules(folded, actions);
    return RunningPrograms(programs, actions.LastSnapshot());
}
