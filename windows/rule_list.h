#pragma once
// Rule tables shown in report lists: the editors' lists, and the main window's working copies that
// the monitors read. Each kind's record codec says what a row holds.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "windows/list_row.h"

// The row of the current record, which is the `number`th (1-based).
using RowOfRecord = std::function<ListRow(int number)>;

// Empties `list`, then adds one row per record of the current table. Neither opens nor closes the
// table; leaves it on its last record.
void FillRuleList(HWND list, const RowOfRecord& rowOfRecord);

// The table file opened, copied into `list` and closed again; an unreadable file leaves `list` empty.
void LoadRuleList(HWND list, const std::string& tablePath, const RowOfRecord& rowOfRecord);

// The first `columns` cells of every row, in list order.
std::vector<ListRow> ReadListRows(HWND list, int columns);
