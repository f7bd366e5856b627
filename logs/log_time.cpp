/*
 * Writes a log record's time stamp in year-to-second units and reads that form back with range
 * checks. It also turns calendar dates into day counts, which can be subtracted and compared
 * across months and years.
 */
#include "logs/log_time.h"

#include <cstdio>

std::string LogTimeText(const LocalTime& t) {
    char text[96];
    int length = std::snprintf(text, sizeof text, "%d年%d月%d日", t.year, t.month, t.day);
    const size_t room = sizeof text - static_cast<size_t>(length);
    // The chain checks from the smallest part up, so a nonzero second forces hour and minute to be
    // written too: 0:00:30 gives "0时0分30秒".
    if (t.second != 0) {
        length += std::snprintf(text + length, room, "%d时%d分%d秒", t.hour, t.minute, t.second);
    } else if (t.minute != 0) {
        length += std::snprintf(text + length, room, "%d时%d分", t.hour, t.minute);
    } else if (t.hour != 0) {
        length += std::snprintf(text + length, room, "%d时", t.hour);
    }
    return std::string(text, static_cast<size_t>(length));
}

namespace {
// The number at `at`, moving past it; false when there is no digit there or it runs too long.
bool ReadNumber(const std::string& text, size_t& at, int& out) {
    constexpr int kMaxDigits = 5;
    out = 0;
    size_t digits = 0;
    // Stops after five digits, and the check below then fails if another digit follows, so
    // "123456年" is refused rather than read as 12345.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < kMaxDigits) {
        out = out * 10 + (text[at++] - '0');
        ++digits;
    }
    return digits > 0 && (at == text.size() || text[at] < '0' || text[at] > '9');
}

bool ReadUnit(const std::string& text, size_t& at, const std::string& unit) {
    if (text.compare(at, unit.size(), unit) != 0) return false;
    at += unit.size();
    return true;
}
}  // namespace

bool ParseLogTime(const std::string& text, LocalTime& time) {
    static const std::string kUnits[6] = {"年", "月", "日", "时", "分", "秒"};
    int parts[6] = {};
    size_t at = 0;
    int read = 0;
    while (read < 6 && at < text.size()) {
        if (!ReadNumber(text, at, parts[read]) || !ReadUnit(text, at, kUnits[read])) return false;
        ++read;
    }
    // The date is always written; the time parts only as far as one is not zero.
    if (read < 3 || at != text.size()) return false;
    time = {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years before 1970 are refused, so "1969年12月31日" does not read.
    if (time.year < 1970 || time.month < 1 || time.month > 12 || time.day < 1) return false;
    const bool leap = (time.year % 4 == 0 && time.year % 100 != 0) || time.year % 400 == 0;
    // February gets a 29th day in leap years: 2024 and 2000 are leap, while 2023 and 1900 are not.
    const int monthDays = kMonthDays[time.month - 1] + (time.month == 2 && leap ? 1 : 0);
    return time.day <= monthDays && time.hour < 24 && time.minute < 60 && time.second < 60;
}

// The civil-from-days inverse of Howard Hinnant's algorithm, for the proleptic Gregorian calendar.
int DayNumber(int year, int month, int day) {
    // January and February count with the year before, so the year starts in March and the leap
    // day falls at its end. For 1970-01-01 this gives year 1969, era 4, day of year 306 and a
    // result of 0.
    year -= month <= 2 ? 1 : 0;
    const int era = year / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

long long TimeOrder(const LocalTime& time) {
    // Computed in long long because days times 86400 passes the int range after 24855 days, in
    // early 2038.
    return static_cast<long long>(DayNumber(time.year, time.month, time.day)) * 86400 + time.hour * 3600 +
           time.minute * 60 + time.second;
}
