/*
 * Checks LogTimeText against a table of times and their expected text in the 年月日时分秒 form. Trailing
 * parts that are zero are dropped, while a zero inside stays, as in 0时0分30秒.
 */
#include "logs/log_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct TimeCase {
    LocalTime time;
    const char* text;
};

class LogTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(LogTime, DropsTheTrailingPartsThatAreZero) {
    EXPECT_EQ(LogTimeText(GetParam().time), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogTime,
    ::testing::Values(TimeCase{{2013, 5, 11, 9, 5, 7}, "2013年5月11日9时5分7秒"},
                      TimeCase{{2013, 5, 11, 9, 5, 0}, "2013年5月11日9时5分"},
                      TimeCase{{2013, 5, 11, 12, 0, 0}, "2013年5月11日12时"},
                      TimeCase{{2013, 5, 11, 0, 0, 30}, "2013年5月11日0时0分30秒"},
                      TimeCase{{2013, 5, 11, 0, 0, 0}, "2013年5月11日"},
                      TimeCase{{2026, 12, 31, 23, 59, 59}, "2026年12月31日23时59分59秒"},
                      TimeCase{{2026, 1, 2, 0, 7, 0}, "2026年1月2日0时7分"}),
    [](const auto& test) {
        // Builds names such as "At9h5m7s0". The appended index keeps names unique when two cases
        // share a time of day on different dates.
        const LocalTime& at = test.param.time;
        return "At" + std::to_string(at.hour) + "h" + std::to_string(at.minute) + "m" + std::to_string(at.second) + "s" +
               std::to_string(test.index);
    });

}  // namespace
