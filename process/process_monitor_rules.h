#pragma once
// What a process rule decides, given the names of the running processes.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "process/process_list.h"

// One row of the main window's rule list `进程信息_超级列表框`, cells as shown.
struct ProcessRuleRow {
    std::string program;
    std::string background;
    std::string dependent;
    std::string remark;
};

// The row with its three process names folded by ToLowerAscii; the remark stays as it is.
ProcessRuleRow FoldedNames(const ProcessRuleRow& row);

// The process monitor's rules as the program holds them, their names folded once when they change.
class ProcessRuleSet {
public:
    ProcessRuleSet() = default;
    explicit ProcessRuleSet(const std::vector<ProcessRuleRow>& rows);
    // The rules in their order, names folded (FoldedNames).
    [[nodiscard]] const std::vector<ProcessRuleRow>& Folded() const { return folded_; }
    // The folded names of the rules' programs.
    [[nodiscard]] const std::unordered_set<std::string>& Programs() const { return programs_; }

private:
    std::vector<ProcessRuleRow> folded_;
    std::unordered_set<std::string> programs_;
};

// The folded image names of one process snapshot.
class RunningImageNames {
public:
    explicit RunningImageNames(const std::vector<ProcessInfo>& processes);
    // `foldedName` is compared whole: no wildcard, no part of a name, no folder.
    [[nodiscard]] bool Has(const std::string& foldedName) const;

private:
    std::unordered_set<std::string> names_;
};

// A dependent made of spaces only names no process.
bool DependentGiven(std::string_view dependent);

// Whether the rule ends its background process now: only when its program is not running, its
// background process is, and its dependent (if given) is not. `rule` holds folded names.
bool ShouldEndBackground(const ProcessRuleRow& rule, const RunningImageNames& running);
