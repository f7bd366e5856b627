#pragma once
// Taking a whole table file from elsewhere, and copying one out: both write through a temporary
// file and an atomic replace, so a kill or a failed write leaves the old file as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/table_store.h"

enum class TableImport {
    Imported,
    Unchanged,   // the source is the table's own file
    Unreadable,  // not a table, damaged, another password, or not readable
    WrongKind,   // a table, but other fields or another mark in its first record
    NotWritten,  // the new file could not be put in place; the old one is untouched
    TooLarge,    // larger than kMaxImportBytes: not read at all
};

// Far above any real rule table (200,000 rules take about 13 MB); a larger file is refused before
// a byte of it is read.
inline constexpr uint64_t kMaxImportBytes = 64ull * 1024 * 1024;

// What a copy in progress calls between its chunks, so that its window keeps answering.
using WhileCopying = std::function<void()>;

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
                                      const TableKind& kind, const WhileCopying& whileCopying = {});

// Writes a byte-for-byte copy of `from` to `to`, replacing what is there. False when `from` cannot
// be read or `to` cannot be written; `to` is then as it was. The copy is made beside `to` under a
// name ending in kUnfinishedCopySuffix, its first bytes written last, so that a copy cut short by
// a kill never opens as a table; what earlier copies left that way in the folder is removed first.
[[nodiscard]] bool CopyFileAtomically(const std::string& from, const std::string& to,
                                      const WhileCopying& whileCopying = {});

inline constexpr char kUnfinishedCopySuffix[] = ".unfinished-copy";
