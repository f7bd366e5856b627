/*
 * Folds the rule names once, when the rules are built. It turns a snapshot into a set of folded
 * image names, then decides each rule by exact lookups in that set.
 */
#include "process/process_monitor_rules.h"

#include "toolkit/gbk_text.h"

ProcessRuleRow FoldedNames(const ProcessRuleRow& row) {
    return {ToLowerAscii(row.program), ToLowerAscii(row.background), ToLowerAscii(row.dependent), row.remark};
}

ProcessRuleSet::ProcessRuleSet(const std::vector<ProcessRuleRow>& rows) {
    folded_.reserve(rows.size());
    for (const ProcessRuleRow& row : rows) {
        folded_.push_back(FoldedNames(row));
        // Several rules with the same program add it to the set only once.
        programs_.insert(folded_.back().program);
    }
}

RunningImageNames::RunningImageNames(const std::vector<ProcessInfo>& processes) {
    for (const ProcessInfo& process : processes) names_.insert(ToLowerAscii(process.imageName));
}

bool RunningImageNames::Has(const std::string& foldedName) const { return names_.count(foldedName) != 0; }

// "" and "   " give false; " a" gives true.
bool DependentGiven(std::string_view dependent) { return dependent.find_first_not_of(' ') != std::string_view::npos; }

bool ShouldEndBackground(const ProcessRuleRow& rule, const RunningImageNames& running) {
    // For example: program "qq.exe" is not running, background "qqbg.exe" is running and the
    // dependent is "   ". The rule ends qqbg.exe.
    if (running.Has(rule.program) || !running.Has(rule.background)) return false;
    // Only the test for a given dependent trims; the name itself is compared as written.
    return !DependentGiven(rule.dependent) || !running.Has(rule.dependent);
}
