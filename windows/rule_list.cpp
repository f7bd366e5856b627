#include "windows/rule_list.h"

#include "store/scoped_table.h"
#include "toolkit/drawn_menus.h"
#include "windows/list_view.h"

void FillRuleList(HWND list, const RowOfRecord& rowOfRecord) {
    ClearListRows(list);
    GoToFirstRecord();
    const int count = RecordCount();
    // All rows read first, then added as one change, so that the list is not redrawn per row.
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int number = 1; number <= count; ++number) {
        rows.push_back(rowOfRecord(number));
        (void)SkipRecords(1);
    }
    (void)AppendListRows(list, rows);
}

void LoadRuleList(HWND list, const std::string& tablePath, const RowOfRecord& rowOfRecord) {
    ClearListRows(list);
    const ScopedTable table(tablePath, kTablePassword);
    if (table.IsOpen()) FillRuleList(list, rowOfRecord);
}

std::vector<ListRow> ReadListRows(HWND list, int columns) {
    const MenuHookPause pause;
    const int count = ListRowCount(list);
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int row = 0; row < count; ++row) {
        ListRow cells;
        cells.reserve(static_cast<size_t>(columns));
        for (int column = 0; column < columns; ++column) cells.push_back(ListCell(list, row, column));
        rows.push_back(std::move(cells));
    }
    return rows;
}
