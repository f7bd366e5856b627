#pragma once
#include <string>

struct LocalTime {
    int year, month, day, hour, minute, second;
};

// The time stamp of a log record: "2013年5月11日9时5分7秒", dropping the trailing parts that are
// zero: 9:05:00 gives "...9时5分", 12:00:00 "...12时", midnight the date alone.
std::string LogTimeText(const LocalTime& time);

// The time a log record's stamp names, read back from LogTimeText's form; false for a text that
// is not one (the parts it drops read as 0).
[[nodiscard]] bool ParseLogTime(const std::string& text, LocalTime& time);

// Days since 1 January 1970 of a calendar date, so that days can be counted across months and
// years.
int DayNumber(int year, int month, int day);
// A time's place in time order, for comparing the stamps of records of different logs.
long long TimeOrder(const LocalTime& time);
