#include "windows/rule_list.h"

#include "store/scoped_table.h"
#include "windows/list_view.h"

namespace {
// A row per record of the current table, from the first; leaves the table on its last record.
std::vector<ListRow> ReadRuleRows(const RowOfRecord& rowOfRecord) {
    GoToFirstRecord();
    const int count = RecordCount();
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int number = 1; number <= count; ++number) {
        rows.push_back(rowOfRecord(number));
        (void)SkipRecords(1);
    }
    return rows;
}

// A row per record of the current table added to an owner-data list as read, so that no copy of
// every rule is made at once; leaves the table on its last record.
void AddRuleRowsAsRead(HWND list, const RowOfRecord& rowOfRecord) {
    GoToFirstRecord();
    const int count = RecordCount();
    OwnerDataRowAppender rows(list);
    for (int number = 1; number <= count; ++number) {
        rows.Add(rowOfRecord(number));
        (void)SkipRecords(1);
    }
}
}  // namespace

void FillRuleList(HWND list, const RowOfRecord& rowOfRecord) {
    ClearListRows(list);
    if (IsOwnerDataList(list)) return AddRuleRowsAsRead(list, rowOfRecord);
    // Thousands of rules would keep the window from answering for a while.
    AppendListRowsLater(list, ReadRuleRows(rowOfRecord));
}

void LoadRuleList(HWND list, const std::string& tablePath, const RowOfRecord& rowOfRecord) {
    ClearListRows(list);
    std::vector<ListRow> rows;
    {
        const ScopedTable table(tablePath, kTablePassword);
        if (!table.IsOpen()) return;
        if (IsOwnerDataList(list)) return AddRuleRowsAsRead(list, rowOfRecord);
        rows = ReadRuleRows(rowOfRecord);
    }
    AppendListRowsLater(list, std::move(rows));
}
