#pragma once
// The cell texts of one row of a report list.
#include <string>
#include <vector>

using ListRow = std::vector<std::string>;

// The row's `column`th cell, "" past its end.
inline const std::string& CellAt(const ListRow& row, size_t column) {
    static const std::string kNone;
    return column < row.size() ? row[column] : kNone;
}
