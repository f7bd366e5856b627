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
    std::vector<PopupRuleRow> rows;
    LoadRuleList(list, RunPath(kPopupRuleFile), [&rows](int number) {
        ListRow cells = RowOfCurrentRule(number);
        rows.push_back(PopupRuleRowOfCells(cells));
        return cells;
    });
    return PopupRuleSet(std::move(rows));
}
