/*
 * Fills every activity log with dated records: a fixed number per day from SeededCount, spread
 * evenly over each day, plus optional records stamped one year back at midnight. Times come from
 * the current local time minus a number of seconds, computed with FILETIME arithmetic. SeedLog
 * leaves a log alone if it already holds at least the wanted number of records, so running the
 * seeder again adds nothing. Otherwise it creates the table anew and fills it oldest record first.
 */
#include "tests/helpers/activity_seeding.h"

#include <windows.h>

#include <vector>

#include "logs/log_time.h"
#include "store/table_store.h"
#include "toolkit/files.h"

namespace {
// FILETIME counts 100-nanosecond units, which makes 10,000,000 per second.
constexpr ULONGLONG kTicksPerSecond = 10000000;

// Converts the local time to ticks, subtracts the seconds and converts back. No time zone is
// applied on the way.
LocalTime SecondsBefore(ULONGLONG seconds) {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    FILETIME file{};
    ::SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    ticks.QuadPart -= seconds * kTicksPerSecond;
    file.dwLowDateTime = ticks.LowPart;
    file.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME then{};
    ::FileTimeToSystemTime(&file, &then);
    return {then.wYear, then.wMonth, then.wDay, then.wHour, then.wMinute, then.wSecond};
}

// The start of the day `daysBack` days before today, in seconds before now.
ULONGLONG DayStartBefore(int daysBack) {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    // For example, at 14:30:15 sinceMidnight is 52215. With daysBack 1 the result is 52215 + 86400
    // = 138615 seconds back, which is yesterday at 00:00:00.
    const ULONGLONG sinceMidnight = now.wHour * 3600ULL + now.wMinute * 60ULL + now.wSecond;
    return sinceMidnight + static_cast<ULONGLONG>(daysBack) * 86400ULL;
}

// The field list depends on the kind. The home-page kind has two fields and the others three.
// Every fourth popup record gets "隐藏" and the rest get "关闭".
std::vector<FieldValue> RecordOf(LogKind kind, const LocalTime& time, int number) {
    const std::string n = std::to_string(number);
    switch (kind) {
    case LogKind::Popup:
        return {LogTimeText(time), "广告弹窗 " + n, number % 4 == 0 ? "隐藏" : "关闭"};
    case LogKind::Process:
        return {LogTimeText(time), "升级程序 " + n, "updater" + n + ".exe"};
    case LogKind::HomePage:
        return {LogTimeText(time), "http://changed" + n + ".example/"};
    case LogKind::WebPage:
        return {LogTimeText(time), "购物广告 " + n, "关闭"};
    }
    return {};
}

bool SeedLog(const std::string& runFolder, LogKind kind, int days, int oldRecords) {
    const std::string path = runFolder + LogOf(kind).file;
    // wanted is oldRecords plus the per-day counts over the days asked for.
    int wanted = oldRecords;
    for (int day = 0; day < days; ++day) wanted += SeededCount(day, kind);
    if (OpenTable(path)) {
        const int count = RecordCount();
        CloseTable(path);
        if (count >= wanted) return true;
    }
    if (!CreateLogTable(LogOf(kind), path) || !OpenTable(path)) return false;
    int number = 0;
    // All old records share one stamp: midnight 365 days ago.
    const LocalTime yearAgo = SecondsBefore(DayStartBefore(365));
    for (int i = 0; i < oldRecords; ++i) {
        if (!AddRecord(RecordOf(kind, yearAgo, ++number))) break;
    }
    // Days run from the oldest to today, so records are added in time order.
    for (int day = days - 1; day >= 0; --day) {
        const int count = SeededCount(day, kind);
        const ULONGLONG start = DayStartBefore(day);
        // Spread over the day's hours that have passed; today's before now.
        const ULONGLONG room = day == 0 ? start : 86400;
        for (int i = 0; i < count; ++i) {
            // For example, count 3 with room 86400 gives offsets 21600, 43200 and 64800. That is
            // 06:00, 12:00 and 18:00 of that day, since start minus offset counts back from now.
            const ULONGLONG offset = room * static_cast<ULONGLONG>(i + 1) / static_cast<ULONGLONG>(count + 1);
            if (!AddRecord(RecordOf(kind, SecondsBefore(start - offset), ++number))) break;
        }
    }
    CloseTable(path);
    return number == wanted;
}
}  // namespace

// Gives a fixed count for each day and kind, from 0 to 5, plus 3 for popups. For example, a kind
// whose value is 2, on day 1, gives (7 + 6) % 6 = 1.
int SeededCount(int daysBack, LogKind kind) {
    const int k = static_cast<int>(kind);
    return (daysBack * 7 + k * 3) % 6 + (kind == LogKind::Popup ? 3 : 0);
}

// Creates the log folder if it is missing, then stops at the first log that cannot be seeded.
bool SeedActivityLogs(const std::string& runFolder, int days, int oldRecords) {
    const std::string logs = runFolder + "\\log";
    if (!FolderExists(logs) && !CreateFolder(logs)) return false;
    for (const ActivityLog& log : ActivityLogs()) {
        if (!SeedLog(runFolder, log.kind, days, oldRecords)) return false;
    }
    return true;
}
