#include "logs/log_time.h"

#include <cstdio>

std::string LogTimeText(const LocalTime& t) {
    char text[96];
    int length = std::snprintf(text, sizeof text, "%d年%d月%d日", t.year, t.month, t.day);
    const size_t room = sizeof text - static_cast<size_t>(length);
    if (t.second != 0) {
        length += std::snprintf(text + length, room, "%d时%d分%d秒", t.hour, t.minute, t.second);
    } else if (t.minute != 0) {
        length += std::snprintf(text + length, room, "%d时%d分", t.hour, t.minute);
    } else if (t.hour != 0) {
        length += std::snprintf(text + length, room, "%d时", t.hour);
    }
    return std::string(text, static_cast<size_t>(length));
}

long long LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // Counts never come near the limit; clamp rather than overflow on a doctored file.
    constexpr long long kLimit = 100'000'000'000'000'000LL;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}
