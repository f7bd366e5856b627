/*
 * Builds the activity panel's data from log records: ReadLogActivity reads a log from its end and
 * passes each record to ActivitySummary::Add. Add counts readable stamps per day number and kind,
 * and inserts a row into a list kept sorted newest first and cut to rowsKept_. Clear removes a
 * kind's counts and rows. The free functions make a row's text and short time.
 */
#include "logs/activity_summary.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "logs/log_time.h"
#include "store/table_tail.h"

namespace {
// The smallest order a row can have, so a stamp that does not read sorts after every readable one.
constexpr long long kUnreadableOrder = std::numeric_limits<long long>::min();

// A field that is not text reads as an empty string; the static makes the returned reference
// outlive the call.
const std::string& TextOf(const FieldValue& value) {
    static const std::string none;
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : none;
}
}  // namespace

std::string WhatWasActedOn(LogKind kind, const std::string& second, const std::string& third) {
    switch (kind) {
    case LogKind::Popup:
        if (!second.empty()) return second;
        return third.empty() ? "未备注的弹窗" : "未备注的弹窗（" + third + "）";
    case LogKind::Process:
        if (third.empty()) return second;
        // Example: third "a.exe" and second "r" give "a.exe（r）"; with only one of them, that one
        // alone.
        return second.empty() ? third : third + "（" + second + "）";
    case LogKind::HomePage:
    case LogKind::WebPage:
        return second;
    }
    return second;
}

std::string ShortTimeText(const std::string& stamp, int today) {
    LocalTime time{};
    if (!ParseLogTime(stamp, time)) return stamp;
    char text[32];
    if (DayNumber(time.year, time.month, time.day) == today) {
        std::snprintf(text, sizeof text, "%d:%02d", time.hour, time.minute);
    } else {
        std::snprintf(text, sizeof text, "%d月%d日", time.month, time.day);
    }
    return text;
}

int DayIndex(int dayNumber, int today) {
    // Example: today 100 and day 95 give 5; day 86 gives 14 and day 101 gives -5, so both give -1.
    const int index = today - dayNumber;
    return index >= 0 && index < kActivityDays ? index : -1;
}

bool ActivitySummary::Add(LogKind kind, int record, const std::string& time, const std::string& second,
                          const std::string& third) {
    LocalTime stamp{};
    const bool readable = ParseLogTime(time, stamp);
    // Every readable record is counted, even one whose row is not kept and one older than the days
    // shown.
    if (readable) ++days_[DayNumber(stamp.year, stamp.month, stamp.day)][static_cast<size_t>(kind)];
    ActivityRow row{kind, record, time, {}, readable ? TimeOrder(stamp) : kUnreadableOrder};
    // Newest first; of two at the same second the later record of a log first.
    const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const ActivityRow& kept) {
        // The new row goes before the first kept row that is older. At an equal order it goes
        // first only past a lower record of its own kind; otherwise it goes after.
        return kept.order < row.order || (kept.order == row.order && kept.kind == kind && kept.record < record);
    });
    // A place at or past the limit would be cut at once, so the row's text is never built.
    if (static_cast<size_t>(at - rows_.begin()) >= rowsKept_) return false;
    row.what = WhatWasActedOn(kind, second, third);
    rows_.insert(at, std::move(row));
    if (rows_.size() > rowsKept_) rows_.pop_back();
    return true;
}

void ActivitySummary::Clear(LogKind kind) {
    // Days stay in the map with zero counts.
    for (auto& [day, counts] : days_) counts[static_cast<size_t>(kind)] = 0;
    std::erase_if(rows_, [kind](const ActivityRow& row) { return row.kind == kind; });
}

DayCounts ActivitySummary::CountsOfDay(int today, int index) const {
    const auto found = days_.find(today - index);
    return found == days_.end() ? DayCounts{} : found->second;
}

int ReadLogActivity(LogKind kind, const std::string& path, int today, ActivitySummary& summary) {
    // A kind with no third field name reads two fields and passes an empty third.
    const int fields = static_cast<int>(LogOf(kind).fieldNames[2] ? 3 : 2);
    int read = 0;
    (void)ReadRecordsFromEnd(path, [&](const TailRecord& record) {
        // A record with too few fields ends the reading.
        if (static_cast<int>(record.values.size()) < fields) return false;
        const std::string& time = TextOf(record.values[0]);
        ++read;
        (void)summary.Add(kind, record.number, time, TextOf(record.values[1]),
                          fields == 3 ? TextOf(record.values[2]) : std::string());
        // Records are appended in time order: the first one before the days counted ends the
        // reading once it has given the rows. A stamp that does not read says nothing of its day.
        LocalTime stamp{};
        if (!ParseLogTime(time, stamp)) return true;
        const int day = DayNumber(stamp.year, stamp.month, stamp.day);
        // Example: today 100 with 14 days counted: a record of day 87 goes on; one of day 86 goes
        // on only while fewer records than rows kept have been read.
        return day > today - kActivityDays || static_cast<size_t>(read) < summary.RowsKept();
    });
    return read;
}
