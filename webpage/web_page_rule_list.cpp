/*
 * Fills list controls with web-page rules through the shared rule-list helpers, each row built
 * from the table's current record by RowOfCurrentRule; LoadWebPageRules also turns each row's
 * cells back into a WebPageRuleRow for the monitor.
 */
#include "webpage/web_page_rule_list.h"

#include "toolkit/run_folder.h"
#include "webpage/web_rule_table.h"
#include "windows/rule_list.h"

namespace {
ListRow RowOfCurrentRule(int number) { return WebPageRuleCells(number, ReadWebPageRule()); }
}  // namespace

void FillWebPageRuleList(HWND list) { FillRuleList(list, RowOfCurrentRule); }

void LoadWebPageRuleList(HWND list) { LoadRuleList(list, RunPath(kWebRuleFile), RowOfCurrentRule); }

WebPageRuleSet LoadWebPageRules(HWND list) {
    return WebPageRuleSet(LoadRulesAndList(list, RunPath(kWebRuleFile), RowOfCurrentRule, WebPageRuleRowOfCells));
}
