// Reading a table from its end: the newest records of a log without walking the older ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/table_store.h"

struct TailRecord {
    int number = 0;                  // 1-based, as GoToRecord counts
    std::vector<FieldValue> values;  // one per field
};

// Offers the records of the table at `path` to `visit`, newest first, until `visit` answers false
// or the records run out. Only the bytes of the records offered are read, from the end backwards,
// when the file is whole; a damaged file is walked from its start instead, and a record that does
// not read back is skipped (its number is not offered). The table is read on its own handle, so
// it may be open in the store meanwhile. Tables with a password are refused. Returns a StoreError
// code; kStoreOk also when `visit` stopped early.
[[nodiscard]] int ReadRecordsFromEnd(const std::string& path, const std::function<bool(const TailRecord&)>& visit);
