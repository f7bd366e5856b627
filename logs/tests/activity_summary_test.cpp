// The activity panel's data: stamps read back, days counted, rows named, logs read from the end.
#include "logs/activity_summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "logs/log_time.h"
#include "store/table_store.h"

namespace {

struct ParseCase {
    const char* text;
    bool reads;
    LocalTime time;
};

TEST(ParseLogTime, ReadsBackWhatLogTimeTextWrites) {
    // The cases cover each tail that gets dropped, leap days, parts out of range, a space,
    // trailing text, a year before 1970, six digits and a stamp in another form.
    const ParseCase cases[] = {
        {"2013年5月11日9时5分7秒", true, {2013, 5, 11, 9, 5, 7}},
        {"2013年5月11日9时5分", true, {2013, 5, 11, 9, 5, 0}},
        {"2013年5月11日12时", true, {2013, 5, 11, 12, 0, 0}},
        {"2013年5月11日", true, {2013, 5, 11, 0, 0, 0}},
        {"2013年5月11日0时0分30秒", true, {2013, 5, 11, 0, 0, 30}},
        {"2024年2月29日", true, {2024, 2, 29, 0, 0, 0}},
        {"2023年2月29日", false, {}},
        {"2013年13月1日", false, {}},
        {"2013年4月31日", false, {}},
        {"2013年5月0日", false, {}},
        {"2013年5月11日24时", false, {}},
        {"2013年5月11日9时60分", false, {}},
        {"2013年5月", false, {}},
        {"", false, {}},
        {"2013年5月11日 9时", false, {}},
        {"2013年5月11日9时5分7秒x", false, {}},
        {"1969年12月31日", false, {}},
        {"123456年1月1日", false, {}},
        {"2013-05-11 09:05:07", false, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Every part starts at -1, so a part that ParseLogTime left unset would show.
        LocalTime time{-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(ParseLogTime(c.text, time), c.reads);
        if (!c.reads) continue;
        // Every text that reads is written back the same, because each case that reads is in
        // LogTimeText's own form.
        EXPECT_EQ(LogTimeText(time), c.text);
        EXPECT_EQ(time.year, c.time.year);
        EXPECT_EQ(time.month, c.time.month);
        EXPECT_EQ(time.day, c.time.day);
        EXPECT_EQ(time.hour, c.time.hour);
        EXPECT_EQ(time.minute, c.time.minute);
        EXPECT_EQ(time.second, c.time.second);
    }
}

struct DayCase {
    LocalTime record;
    LocalTime today;
    int index;
};

TEST(DayIndex, CountsLocalCalendarDaysBackFromToday) {
    // The index counts whole calendar days back and ignores the time of day. In these cases only 0
    // through 13 are in range; a future record or one 14 days back gives -1.
    const DayCase cases[] = {
        {{2026, 12, 13, 0, 0, 0}, {2026, 12, 13, 23, 59, 59}, 0},
        {{2026, 12, 13, 23, 59, 59}, {2026, 12, 13, 0, 0, 0}, 0},
        {{2026, 12, 12, 23, 59, 59}, {2026, 12, 13, 0, 0, 1}, 1},
        {{2026, 11, 30, 12, 0, 0}, {2026, 12, 13, 0, 0, 0}, 13},
        {{2026, 11, 29, 23, 59, 59}, {2026, 12, 13, 0, 0, 0}, -1},
        {{2026, 12, 14, 0, 0, 0}, {2026, 12, 13, 0, 0, 0}, -1},
        {{2025, 12, 31, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}, 1},
        {{2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}, 2},
        {{2023, 2, 28, 0, 0, 0}, {2023, 3, 1, 0, 0, 0}, 1},
        {{2000, 2, 29, 0, 0, 0}, {2000, 3, 13, 0, 0, 0}, 13},
        {{2013, 5, 11, 0, 0, 0}, {2026, 12, 13, 0, 0, 0}, -1},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(LogTimeText(c.record) + " / " + LogTimeText(c.today));
        EXPECT_EQ(DayIndex(DayNumber(c.record.year, c.record.month, c.record.day),
                           DayNumber(c.today.year, c.today.month, c.today.day)),
                  c.index);
    }
    EXPECT_EQ(DayNumber(1970, 1, 1), 0);
    EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2);
}

struct WhatCase {
    LogKind kind;
    const char* second;
    const char* third;
    const char* shown;
};

TEST(WhatWasActedOn, NamesWhatEachKindActedOn) {
    // An empty popup remark becomes a fixed text, with the mode in full-width parentheses when
    // there is one. A process shows its file name with the remark in parentheses. A web page with
    // no remark shows nothing.
    const WhatCase cases[] = {
        {LogKind::Popup, "迅雷广告", "关闭", "迅雷广告"},
        {LogKind::Popup, "", "隐藏", "未备注的弹窗（隐藏）"},
        {LogKind::Popup, "", "", "未备注的弹窗"},
        {LogKind::Process, "升级程序", "updater.exe", "updater.exe（升级程序）"},
        {LogKind::Process, "", "updater.exe", "updater.exe"},
        {LogKind::Process, "升级程序", "", "升级程序"},
        {LogKind::HomePage, "http://www.example.com/", "", "http://www.example.com/"},
        {LogKind::WebPage, "购物广告", "关闭", "购物广告"},
        {LogKind::WebPage, "", "关闭", ""},
    };
    for (const WhatCase& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(WhatWasActedOn(c.kind, c.second, c.third), c.shown);
    }
}

struct ShortTimeCase {
    const char* stamp;
    const char* shown;
};

TEST(ShortTimeText, TheTimeOfDayForTodayAndTheDateForOtherDays) {
    const int today = DayNumber(2026, 12, 13);
    // Today's stamps show the hour and a two-digit minute. Other days, even the same date a year
    // before, show month and day. A text that does not read as a stamp is shown as it is.
    const ShortTimeCase cases[] = {
        {"2026年12月13日9时5分7秒", "9:05"},     {"2026年12月13日", "0:00"},
        {"2026年12月13日23时59分59秒", "23:59"}, {"2026年12月12日23时59分59秒", "12月12日"},
        {"2025年12月13日9时", "12月13日"},       {"乱码", "乱码"},
    };
    for (const ShortTimeCase& c : cases) EXPECT_EQ(ShortTimeText(c.stamp, today), c.shown) << c.stamp;
}

// The default second of 1 makes every stamp carry the full time of day.
std::string Stamp(int month, int day, int hour, int minute = 0, int second = 1) {
    return LogTimeText({2026, month, day, hour, minute, second});
}

TEST(ActivitySummary, CountsByDayAndKindAndKeepsTheNewestRowsFirst) {
    const int today = DayNumber(2026, 12, 13);
    // The summary keeps at most 3 rows, newest first.
    ActivitySummary summary(3);
    EXPECT_TRUE(summary.Add(LogKind::Popup, 1, Stamp(12, 13, 9), "a", "关闭"));
    EXPECT_TRUE(summary.Add(LogKind::Process, 7, Stamp(12, 13, 10), "", "x.exe"));
    EXPECT_TRUE(summary.Add(LogKind::Popup, 2, Stamp(12, 12, 23), "b", "关闭"));
    // Add returns false, yet the record still counts for day 12: its row is older than the three
    // rows already kept.
    EXPECT_FALSE(summary.Add(LogKind::WebPage, 1, Stamp(12, 1, 8), "page", "关闭"));
    EXPECT_TRUE(summary.Add(LogKind::HomePage, 4, Stamp(12, 13, 11), "http://h/", ""));
    // A stamp that does not read is neither counted nor kept.
    EXPECT_FALSE(summary.Add(LogKind::Popup, 3, "not a time", "c", "关闭"));

    // DayCounts lists the kinds in LogKind's order: day 0 has one popup, one process and one home
    // page.
    EXPECT_EQ(summary.CountsOfDay(today, 0), (DayCounts{1, 1, 1, 0}));
    EXPECT_EQ(summary.CountsOfDay(today, 1), (DayCounts{1, 0, 0, 0}));
    EXPECT_EQ(summary.CountsOfDay(today, 12), (DayCounts{0, 0, 0, 1}));
    EXPECT_EQ(summary.CountsOfDay(today, 2), (DayCounts{}));

    ASSERT_EQ(summary.Rows().size(), 3u);
    EXPECT_EQ(summary.Rows()[0].what, "http://h/");
    EXPECT_EQ(summary.Rows()[1].what, "x.exe");
    EXPECT_EQ(summary.Rows()[1].record, 7);
    EXPECT_EQ(summary.Rows()[2].what, "a");

    // Clearing a kind drops its counts and its rows. The freed place is not refilled from rows
    // pushed out before, so two rows remain.
    summary.Clear(LogKind::Process);
    EXPECT_EQ(summary.CountsOfDay(today, 0), (DayCounts{1, 0, 1, 0}));
    ASSERT_EQ(summary.Rows().size(), 2u);
    EXPECT_EQ(summary.Rows()[1].what, "a");
}

TEST(ActivitySummary, OfTwoRecordsOfOneSecondTheLaterRecordComesFirst) {
    ActivitySummary summary(5);
    (void)summary.Add(LogKind::Popup, 9, Stamp(12, 13, 9), "nine", "");
    (void)summary.Add(LogKind::Popup, 8, Stamp(12, 13, 9), "eight", "");
    (void)summary.Add(LogKind::Popup, 10, Stamp(12, 13, 9), "ten", "");
    // Three records with one stamp, added out of order, come back with the highest record number
    // first.
    ASSERT_EQ(summary.Rows().size(), 3u);
    EXPECT_EQ(summary.Rows()[0].record, 10);
    EXPECT_EQ(summary.Rows()[1].record, 9);
    EXPECT_EQ(summary.Rows()[2].record, 8);
}

class LogActivityTest : public ::testing::Test {
protected:
    void TearDown() override {
        CloseAllTables();
        std::filesystem::remove_all(folder_);
    }

    std::string MakeLog(LogKind kind, const std::vector<std::string>& stamps) {
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "log.edb").string();
        // Built from the log's own field list, then filled with stamps, "w" plus the 1-based
        // record number, and a mode for three-field logs.
        EXPECT_TRUE(CreateLogTable(LogOf(kind), path));
        EXPECT_TRUE(OpenTable(path));
        for (size_t i = 0; i < stamps.size(); ++i) {
            std::vector<FieldValue> values = {stamps[i], "w" + std::to_string(i + 1)};
            if (kind != LogKind::HomePage) values.emplace_back(std::string("关闭"));
            EXPECT_TRUE(AddRecord(values));
        }
        CloseTable(path);
        return path;
    }

    // The folder name carries the run's random seed, so runs with different seeds do not share a
    // folder.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("activity_summary_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
};

TEST_F(LogActivityTest, ReadsTheCountedDaysFromTheEndAndStopsBeforeOlderRecords) {
    // 200 old records, then 3 a day for the last 20 days.
    std::vector<std::string> stamps(200, Stamp(1, 5, 8));
    for (int daysBack = 19; daysBack >= 0; --daysBack) {
        const int day = 13 - daysBack;
        for (int i = 0; i < 3; ++i) {
            // Day numbers below 1 fall into November: day 0 is 30 November and day -6 is 24
            // November.
            stamps.push_back(day >= 1 ? Stamp(12, day, 8 + i) : Stamp(11, 30 + day, 8 + i));
        }
    }
    const std::string path = MakeLog(LogKind::Popup, stamps);
    ActivitySummary summary(5);
    const int read = ReadLogActivity(LogKind::Popup, path, DayNumber(2026, 12, 13), summary);
    // Reading goes backwards from the newest record: 14 days of 3 records each, plus the one
    // record from 14 days back that shows the counted days are over. The 200 old records are never
    // read.
    EXPECT_EQ(read, 14 * 3 + 1);
    for (int index = 0; index < kActivityDays; ++index) {
        EXPECT_EQ(summary.CountsOfDay(DayNumber(2026, 12, 13), index), (DayCounts{3, 0, 0, 0})) << index;
    }
    ASSERT_EQ(summary.Rows().size(), 5u);
    // The newest row is the last record, numbered by its place in the log: 200 plus 60 gives 260.
    EXPECT_EQ(summary.Rows()[0].record, static_cast<int>(stamps.size()));
    EXPECT_EQ(summary.Rows()[0].what, "w" + std::to_string(stamps.size()));
}

TEST_F(LogActivityTest, AQuietLogStillGivesItsNewestRows) {
    const std::string path =
        MakeLog(LogKind::HomePage, {Stamp(1, 1, 1), Stamp(1, 2, 1), Stamp(1, 3, 1), Stamp(1, 4, 1)});
    ActivitySummary summary(2);
    // With no record in the counted days, reading still takes the 2 newest rows the summary keeps,
    // and then stops.
    EXPECT_EQ(ReadLogActivity(LogKind::HomePage, path, DayNumber(2026, 12, 13), summary), 2);
    ASSERT_EQ(summary.Rows().size(), 2u);
    EXPECT_EQ(summary.Rows()[0].record, 4);
    EXPECT_EQ(summary.Rows()[0].what, "w4");
    EXPECT_EQ(summary.Rows()[1].record, 3);
    EXPECT_EQ(summary.CountsOfDay(DayNumber(2026, 12, 13), 0), (DayCounts{}));

    ActivitySummary missing(2);
    // A log file that does not exist reads as 0 records and gives no rows.
    EXPECT_EQ(ReadLogActivity(LogKind::HomePage, path + ".gone", DayNumber(2026, 12, 13), missing), 0);
    EXPECT_TRUE(missing.Rows().empty());
}

}  // namespace
