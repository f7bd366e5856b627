#pragma once
// The four activity logs under "\log".
#include <array>
#include <string>

enum class LogKind { Popup, Process, HomePage, WebPage };

struct ActivityLog {
    LogKind kind;
    const char* file;          // relative to the run folder
    const char* counterKey;    // in section "记录数量"
    const char* switchKey;     // in section "记录设置"
    const char* fieldNames[3]; // the home-page log has two fields
};

const std::array<ActivityLog, 4>& ActivityLogs();
const ActivityLog& LogOf(LogKind kind);

// Creates (or replaces) the log's table at `path` with its fields, Text of 512 bytes each.
[[nodiscard]] bool CreateLogTable(const ActivityLog& log, const std::string& path);

// Creates, in the order popup, process, home page, web page, each log file missing from `folder`.
void CreateLogTablesIfMissing(const std::string& runFolder);
