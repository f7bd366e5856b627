#include "store/table_creation.h"

#include "store/scoped_table.h"
#include "toolkit/files.h"

// An existing file is left alone. A failed open just leaves the new table unprotected.
void CreateProtectedTableIfMissing(const std::string& path, const std::vector<FieldSpec>& fields) {
    if (FileExists(path) || !CreateTable(path, fields)) return;
    const ScopedTable table(path);
    if (table.IsOpen()) (void)SetTablePassword(kTablePassword);
}
