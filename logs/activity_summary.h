#pragma once
// What the home page's activity panel shows: the actions of the last days counted per day and
// kind, and the newest actions of the four logs, newest first.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "logs/log_tables.h"

inline constexpr int kActivityDays = 14;
inline constexpr size_t kActivityKinds = 4;

using DayCounts = std::array<int, kActivityKinds>;  // by LogKind

struct ActivityRow {
    LogKind kind = LogKind::Popup;
    int record = 0;       // its number in its log
    std::string time;     // the stamp as logged
    std::string what;     // what was acted on
    long long order = 0;  // TimeOrder of the stamp; a stamp that does not read sorts as the oldest
};

// What a row names: the pop-up rule's remark (its action when the remark is empty), the process
// name with the rule's remark, the home page that was found and set back, the web page's remark
// or title, as the monitors logged them.
std::string WhatWasActedOn(LogKind kind, const std::string& second, const std::string& third);

// A row's time in little room: the time of day for a stamp of `today` ("9:05"), the date for
// another day ("12月3日"), the stamp itself when it does not read.
std::string ShortTimeText(const std::string& stamp, int today);

// 0 for `today`, up to kActivityDays - 1 for the days before; -1 for any other day, a day after
// today included (the clock was set back).
int DayIndex(int dayNumber, int today);

class ActivitySummary {
public:
    // Keeps the `rowsKept` newest rows.
    explicit ActivitySummary(size_t rowsKept) : rowsKept_(rowsKept) {}

    // One record of a log, in any order. Returns whether it landed among the rows kept.
    bool Add(LogKind kind, int record, const std::string& time, const std::string& second, const std::string& third);
    // The log was emptied.
    void Clear(LogKind kind);
    // Counts of the day `index` days before `today` (a DayNumber).
    [[nodiscard]] DayCounts CountsOfDay(int today, int index) const;
    [[nodiscard]] const std::vector<ActivityRow>& Rows() const { return rows_; }
    [[nodiscard]] size_t RowsKept() const { return rowsKept_; }

private:
    size_t rowsKept_;
    // By DayNumber; days long past are still counted but never asked for.
    std::map<int, DayCounts> days_;
    std::vector<ActivityRow> rows_;
};

// Adds the kind's newest records from the log at `path` to `summary`, reading from the log's end:
// every record of the days counted, and at least as many as rows are kept. A log that does not
// open adds nothing. Returns how many records were read.
int ReadLogActivity(LogKind kind, const std::string& path, int today, ActivitySummary& summary);
