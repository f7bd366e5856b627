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
