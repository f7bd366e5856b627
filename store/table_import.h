#pragma once
// Taking a whole table file from elsewhere, and copying one out: both write through a temporary
// file and an atomic replace, so a kill or a failed write leaves the old file as it was.
#include <string>
#include <vector>

#include "store/table_store.h"

enum class TableImport {
    Imported,
    Unchanged,   // the source is the table's own file
    Unreadable,  // not a table, damaged, another password, or not readable
    WrongKind,   // a table, but other fields or another mark in its first record
    NotWritten,  // the new file could not be put in place; the old one is untouched
};

// What a table of one kind looks like: its field names and types in order, and the text field 1
// of every record holds.
struct TableKind {
    std::vector<FieldSpec> fields;
    std::string mark;
};

// Replaces `table` with a copy of `source` when the copy opens with `password` and is of `kind`.
// A table of that kind without records is accepted. `table` is closed (if it was open) only for
// the replace and is left closed; nothing else the store has open changes.
[[nodiscard]] TableImport ImportTable(const std::string& source, const std::string& table, const std::string& password,
                                      const TableKind& kind);

// Writes a byte-for-byte copy of `from` to `to`, replacing what is there. False when `from` cannot
// be read or `to` cannot be written; `to` is then as it was.
[[nodiscard]] bool CopyFileAtomically(const std::string& from, const std::string& to);
