#include "store/table_creation.h"

#include "toolkit/files.h"

void CreateProtectedTableIfMissing(const std::string& path, const std::vector<FieldSpec>& fields) {
    if (FileExists(path)) return;
    if (!CreateTable(path, fields) || !OpenTable(path)) return;
    (void)SetTablePassword(kTablePassword);
    CloseTable(path);
}
