/*
 * Ties an open table to a scope; the destructor closes it only when the open succeeded.
 */
#include "store/scoped_table.h"

#include <utility>

ScopedTable::ScopedTable(std::string path, const std::string& password)
    : path_(std::move(path)), open_(OpenTable(path_, password)) {}

ScopedTable::~ScopedTable() { Close(); }

bool ScopedTable::Select() const { return open_ && SelectTable(path_); }

void ScopedTable::Close() {
    if (open_) CloseTable(path_);
    open_ = false;
}
