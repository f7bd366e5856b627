/*
 * Fills rule lists with the popup rule table's rows: each record becomes PopupRuleCells under its
 * number, and LoadPopupRules also turns the rows read back into PopupRuleRows for a PopupRuleSet.
 */
#include "popup/popup_rule_list.h"

#include "popup/popup_rule_table.h"
#include "toolkit/run_folder.h"
#include "windows/rule_list.h"

namespace {
ListRow RowOfCurrentRule(int number) { return PopupRuleCells(number, ReadPopupRule()); }
}  // namespace

void FillPopupRuleList(HWND list) { FillRuleList(list, RowOfCurrentRule); }

void LoadPopupRuleList(HWND list) { LoadRuleList(list, RunPath(kPopupRuleFile), RowOfCurrentRule); }

PopupRuleSet LoadPopupRules(HWND list) {
    return PopupRuleSet(LoadRulesAndList(list, RunPath(kPopupRuleFile), RowOfCurrentRule, PopupRuleRowOfCells));
}
