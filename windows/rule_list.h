#pragma once
// Rule tables shown in report lists: the editors' lists, and the main window's lists that show the
// rules the monitors hold. Each kind's record codec says what a row holds.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "windows/list_row.h"
#include "windows/list_view.h"

// The row of the current record, which is the `number`th (1-based).
using RowOfRecord = std::function<ListRow(int number)>;

// Empties `list`, then adds one row per record of the current table: an owner-data list takes
// them as read, another a batch at a time (AppendListRowsLater). Neither opens nor closes the
// table; leaves it on its last record.
void FillRuleList(HWND list, const RowOfRecord& rowOfRecord);

// The table file opened, read and closed again, its rows added to `list` as FillRuleList adds
// them; an unreadable file leaves `list` empty.
void LoadRuleList(HWND list, const std::string& tablePath, const RowOfRecord& rowOfRecord);

// LoadRuleList, handing back as well each row decoded from its cells: the rules the list shows,
// read in the same pass over the file.
template <typename Rule>
std::vector<Rule> LoadRulesAndList(HWND list, const std::string& tablePath, const RowOfRecord& rowOfRecord,
                                   Rule (*decode)(const ListRow& cells)) {
    std::vector<Rule> rules;
    LoadRuleList(list, tablePath, [&rules, &rowOfRecord, decode](int number) {
        ListRow cells = rowOfRecord(number);
        rules.push_back(decode(cells));
        return cells;
    });
    return rules;
}

// The rows of a report list in this process, in list order, each decoded from its cells.
template <typename Rule>
std::vector<Rule> DecodeListRows(HWND list, int columns, Rule (*decode)(const ListRow& cells)) {
    std::vector<Rule> rules;
    VisitListRows(list, columns, [&rules, decode](const ListRow& cells) { rules.push_back(decode(cells)); });
    return rules;
}
