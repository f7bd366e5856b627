#pragma once
// Rows of a report-style list view (超级列表框), cell texts in GBK.
#include <windows.h>

#include <string>
#include <vector>

void ClearListRows(HWND list);
// Adds a row at the end; cells past the list's columns are ignored.
[[nodiscard]] bool AppendListRow(HWND list, const std::vector<std::string>& cells);
// Adds rows at the end as one change: the list is sized once and not redrawn until all are in, which
// matters with thousands of rows. Returns how many were added.
int AppendListRows(HWND list, const std::vector<std::vector<std::string>>& rows);
[[nodiscard]] bool SetListCell(HWND list, int row, int column, const std::string& text);
[[nodiscard]] std::string ListCell(HWND list, int row, int column);
[[nodiscard]] int ListRowCount(HWND list);

// Changes with every change made through the functions above, and never repeats within the
// process, so that a reader can keep what it read until the list changes. 0 for a list never
// changed through them, whose rows must be read every time.
[[nodiscard]] unsigned long long ListGeneration(HWND list);
