/*
 * Describes the state file's six fields and, when the file is absent, creates it with one all-off
 * record and the table password.
 */
#include "app/monitor_state_table.h"

#include "store/scoped_table.h"
#include "toolkit/files.h"

std::vector<FieldSpec> MonitorStateFields() {
    return {
        {"弹窗状态", FieldType::Bool, 20}, {"进程状态", FieldType::Bool, 20}, {"主页状态", FieldType::Bool, 20},
        {"自定主页", FieldType::Text, 512}, {"锁定主页", FieldType::Bool, 20}, {"网页状态", FieldType::Bool, 20},
    };
}

void CreateMonitorStateIfMissing(const std::string& path) {
    // An existing file is left as it is, and a failed creation stops here with no record written.
    if (FileExists(path) || !CreateTable(path, MonitorStateFields())) return;
    const ScopedTable state(path);
    // Nothing is added when the new table does not open.
    if (!state.IsOpen()) return;
    (void)AddRecord({false, false, false, std::string(), false, false});
    (void)SetTablePassword(kTablePassword);
}
