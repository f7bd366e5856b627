#pragma once
#include <string>

struct LocalTime {
    int year, month, day, hour, minute, second;
};

// The time stamp of a log record: "2013年5月11日9时5分7秒", dropping the trailing parts that are
// zero: 9:05:00 gives "...9时5分", 12:00:00 "...12时", midnight the date alone.
std::string LogTimeText(const LocalTime& time);

