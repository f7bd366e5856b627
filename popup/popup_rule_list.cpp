#include "popup/popup_rule_list.h"

#include <string>

#include "app/main_window.h"
#include "app/run_folder.h"
#include "popup/popup_rule_table.h"
#include "popup/popup_rule_text.h"
#include "store/table_store.h"
#include "windows/list_view.h"

void LoadPopupRuleList(HWND list) {
    ClearListRows(list);
    GoToFirstRecord();
    const int count = RecordCount();
    for (int number = 1; number <= count; ++number) {
        (void)AppendListRow(list, {std::to_string(number), ReadText(2), ReadText(3), ReadText(4), ReadText(5),
                                   ReadText(6), ModeText(ReadInt(7))});
        (void)SkipRecords(1);
    }
}

void LoadPopupRulesAtStartup(HWND ruleList) {
    const std::string path = RunPath(kPopupRuleFile);
    if (!OpenTable(path, kTablePassword)) return;
    LoadPopupRuleList(ruleList);
    CloseTable(path);
}

void LoadPopupRulesAtStartup(MainWindow& main) { LoadPopupRulesAtStartup(main.Control(kMainPopupRuleList)); }
