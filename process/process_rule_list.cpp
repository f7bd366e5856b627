#include "process/process_rule_list.h"

#include <string>

#include "app/main_window.h"
#include "app/run_folder.h"
#include "process/process_rule_table.h"
#include "store/table_store.h"
#include "windows/list_view.h"

void FillProcessEditorList(HWND list) {
    ClearListRows(list);
    GoToFirstRecord();
    const int count = RecordCount();
    for (int number = 1; number <= count; ++number) {
        (void)AppendListRow(list, {std::to_string(number), ReadText(2), ReadText(3), ReadText(4), ReadText(5)});
        (void)SkipRecords(1);
    }
}

void FillProcessList(HWND mainList) {
    ClearListRows(mainList);
    const std::string path = RunPath(kProcessRuleFile);
    if (!OpenTable(path, kTablePassword)) return;
    FillProcessEditorList(mainList);
    CloseTable(path);
}

void LoadProcessRulesAtStartup(MainWindow& main) { FillProcessList(main.Control(kMainProcessRuleList)); }
