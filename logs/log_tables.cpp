/*
 * Describes the four activity logs in one static table and creates each log's table file, with one
 * 512-byte text field per field name that is not null, only where that file is missing.
 */
#include "logs/log_tables.h"

#include <vector>

#include "store/table_store.h"
#include "toolkit/files.h"

const std::array<ActivityLog, 4>& ActivityLogs() {
    static const std::array<ActivityLog, 4> kLogs{{
        {LogKind::Popup, "\\log\\窗口日志.edb", "窗口数量", "不记录关闭弹窗次数", {"执行时间", "关闭窗口", "执行模式"}},
        {LogKind::Process, "\\log\\进程日志.edb", "进程数量", "不记录关闭进程次数", {"执行时间", "关闭进程", "进程名称"}},
        {LogKind::HomePage, "\\log\\主页日志.edb", "主页数量", "不记录保护主页次数", {"执行时间", "被改主页", nullptr}},
        {LogKind::WebPage, "\\log\\网页日志.edb", "网页数量", "不记录关闭网页次数", {"执行时间", "关闭网页", "执行模式"}},
    }};
    return kLogs;
}

// Indexes the array by the enumerator's value, so kLogs must list the kinds in LogKind's order.
const ActivityLog& LogOf(LogKind kind) { return ActivityLogs()[static_cast<size_t>(kind)]; }

bool CreateLogTable(const ActivityLog& log, const std::string& path) {
    std::vector<FieldSpec> fields;
    for (const char* name : log.fieldNames) {
        if (name) fields.push_back({name, FieldType::Text, 512});
    }
    return CreateTable(path, fields);
}

void CreateLogTablesIfMissing(const std::string& runFolder) {
    for (const ActivityLog& log : ActivityLogs()) {
        const std::string path = runFolder + log.file;
        // A failed creation is ignored here, and a file that already exists is left as it is.
        if (!FileExists(path)) (void)CreateLogTable(log, path);
    }
}
