#include "webpage/web_page_rule_list.h"

#include <string>

#include "app/main_window.h"
#include "app/run_folder.h"
#include "store/table_store.h"
#include "webpage/web_page_rule_text.h"
#include "webpage/web_rule_table.h"
#include "windows/list_view.h"

void LoadWebPageRuleList(HWND list) {
    ClearListRows(list);
    GoToFirstRecord();
    const int count = RecordCount();
    for (int number = 1; number <= count; ++number) {
        (void)AppendListRow(list, {std::to_string(number), ReadText(2), ReadText(4), WebPageModeText(ReadInt(3))});
        (void)SkipRecords(1);
    }
}

void LoadWebPageRulesAtStartup(HWND ruleList) {
    const std::string path = RunPath(kWebRuleFile);
    if (!OpenTable(path, kTablePassword)) return;
    LoadWebPageRuleList(ruleList);
    CloseTable(path);
}

void LoadWebPageRulesAtStartup(MainWindow& main) { LoadWebPageRulesAtStartup(main.Control(kMainWebPageRuleList)); }
