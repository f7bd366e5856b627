/*
 * Fills a list, or a list together with the monitor's rule set, from the process rule table. The
 * row for each record comes from ProcessRuleCells.
 */
#include "process/process_rule_list.h"

#include "process/process_rule_table.h"
#include "toolkit/run_folder.h"
#include "windows/rule_list.h"

namespace {
// Called for each record in turn with its number, after the record has been made current.
ListRow RowOfCurrentRule(int number) { return ProcessRuleCells(number, ReadProcessRule()); }
}  // namespace

void FillProcessRuleList(HWND list) { FillRuleList(list, RowOfCurrentRule); }

void LoadProcessRuleList(HWND list) { LoadRuleList(list, RunPath(kProcessRuleFile), RowOfCurrentRule); }

ProcessRuleSet LoadProcessRules(HWND list) {
    // The rule set is built from the rows LoadRulesAndList returns, decoded back from list cells
    // with ProcessRuleOfCells.
    return ProcessRuleSet(LoadRulesAndList(list, RunPath(kProcessRuleFile), RowOfCurrentRule, ProcessRuleOfCells));
}
