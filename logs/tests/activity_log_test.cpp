// Counting and logging, for real: the settings file and log tables beside this test program.
#include "logs/activity_log.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "logs/log_time.h"
#include "logs/tests/log_folder_test.h"
#include "store/table_store.h"
#include "tests/helpers/held_file.h"
#include "toolkit/files.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"

namespace {
class ActivityLogTest : public LogFolderTest {
protected:
    // The records of a log as rows of its fields.
    static std::vector<std::vector<std::string>> Records(LogKind kind) {
        std::vector<std::vector<std::string>> rows;
        const std::string path = RunPath(LogOf(kind).file);
        // A log that does not open reads as no rows.
        if (!OpenTable(path)) return rows;
        // Walks forwards from the first record, one skip per row, so rows come oldest first. The
        // home-page log's third column stays empty because it has no third field.
        GoToFirstRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            rows.push_back({ReadText(1), ReadText(2), kind == LogKind::HomePage ? std::string() : ReadText(3)});
            (void)SkipRecords(1);
        }
        // Closed after reading, so the next action does not find the test's table open, which
        // changes where appends go, as the viewer case below shows.
        CloseTable(path);
        return rows;
    }
};

TEST_F(ActivityLogTest, AnEmptyCaptionCountsToOneAndTheActionIsLogged) {
    CountAction(LogKind::Popup, count_, "广告窗口", "关闭");
    // From an empty label the count becomes 1, and the stored counter matches the label.
    EXPECT_EQ(Label(), "1");
    EXPECT_EQ(ReadSetting("记录数量", "窗口数量"), "1");
    const auto rows = Records(LogKind::Popup);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "广告窗口");
    EXPECT_EQ(rows[0][2], "关闭");
    // Column 0 is the stamp, and only its year unit is checked because the time of day varies.
    EXPECT_NE(rows[0][0].find("年"), std::string::npos);

    // An empty second text is still counted and logged.
    CountAction(LogKind::Popup, count_, "", "关闭");
    EXPECT_EQ(Label(), "2");
    EXPECT_EQ(ReadSetting("记录数量", "窗口数量"), "2");
    EXPECT_EQ(Records(LogKind::Popup).size(), 2u);
}

TEST_F(ActivityLogTest, TheSwitchKeyOneSuppressesCountAndLogAndNothingElseDoes) {
    struct Case {
        const char* value;
        bool counted;
    };
    // Only the exact value "1" suppresses; "0", "true" and an empty value all count.
    for (const Case& c : {Case{"1", false}, Case{"0", true}, Case{"true", true}, Case{"", true}}) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(WriteSetting("记录设置", "不记录关闭进程次数", c.value));
        // Each case starts from a shown 5, so a counted action shows 6 and a suppressed one leaves
        // it at 5.
        count_.Show("5");
        const size_t before = Records(LogKind::Process).size();
        CountAction(LogKind::Process, count_, "更新程序", "updater.exe");
        EXPECT_EQ(Label(), c.counted ? "6" : "5");
        EXPECT_EQ(Records(LogKind::Process).size(), before + (c.counted ? 1 : 0));
    }
}

TEST_F(ActivityLogTest, TheHomePageLogTakesTwoFields) {
    // Called with one text because the home-page log has no third field.
    CountAction(LogKind::HomePage, count_, "http://changed.example/");
    const auto rows = Records(LogKind::HomePage);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "http://changed.example/");
    EXPECT_EQ(ReadSetting("记录数量", "主页数量"), "1");
}

TEST_F(ActivityLogTest, ALogDeletedWhileRunningIsMadeAgainByTheNextAction) {
    for (const ActivityLog& log : ActivityLogs()) {
        SCOPED_TRACE(log.file);
        const std::string path = RunPath(log.file);
        std::string atStartUp;
        // The file as start-up made it is kept, to compare with the log remade after clearing.
        ASSERT_TRUE(ReadWholeFile(path, atStartUp));
        ASSERT_TRUE(::DeleteFileA(path.c_str()));
        // The label is emptied, so the first action on the remade log shows 1.
        count_.Show("");

        CountAction(log.kind, count_, "备注", "关闭");
        EXPECT_EQ(Label(), "1");
        const auto rows = Records(log.kind);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][1], "备注");
        EXPECT_EQ(rows[0][2], log.kind == LogKind::HomePage ? "" : "关闭");

        // Emptied, it is byte for byte the log start-up makes: the same fields.
        ClearLog(log.kind, count_);
        std::string remade;
        ASSERT_TRUE(ReadWholeFile(path, remade));
        EXPECT_EQ(remade, atStartUp);
    }
}

// Each append records the file's size: the end of each record, found without reading the format.
TEST_F(ActivityLogTest, ALogCutShortKeepsItsWholeRecordsAndTakesTheNextOne) {
    const std::string path = RunPath(LogOf(LogKind::Process).file);
    std::vector<std::string> names;
    std::vector<size_t> ends;
    std::string full;
    // Thirty appends, each followed by the file's size, so ends[i] is where record i+1 ends.
    for (int i = 1; i <= 30; ++i) {
        names.push_back("更新程序" + std::to_string(i));
        AppendLogRecord(LogKind::Process, names.back(), "updater.exe");
        ASSERT_TRUE(ReadWholeFile(path, full));
        ends.push_back(full.size());
    }
    const struct {
        const char* what;
        size_t size;
    } cuts[] = {
        {"seven bytes short", full.size() - 7},
        {"two thirds", full.size() * 2 / 3},
        {"one third", full.size() / 3},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.what);
        // Each cut starts from the full log, so the cuts do not build on one another.
        const std::string damaged = full.substr(0, cut.size);
        // After the cut is written, any .bad file from the previous cut is removed, so the checks
        // below see only this cut's.
        ASSERT_TRUE(WriteWholeFile(path, damaged));
        ::DeleteFileA((path + ".bad").c_str());
        std::vector<std::string> whole;
        // The whole records are those that end within the cut; "seven bytes short" drops only the
        // last of the 30.
        for (size_t i = 0; i < ends.size() && ends[i] <= cut.size; ++i) whole.push_back(names[i]);
        // Each cut must keep at least one record and lose at least one; otherwise the case would
        // not tell whole records from cut ones.
        ASSERT_FALSE(whole.empty());
        ASSERT_LT(whole.size(), names.size());

        std::vector<std::string> seen;
        for (const auto& row : Records(LogKind::Process)) seen.push_back(row[1]);
        EXPECT_EQ(seen, whole) << "the viewer lists the whole records";
        EXPECT_FALSE(FileExists(path + ".bad")) << "reading changes nothing";

        // The next action sets the damaged file aside as .bad and adds its record after the whole
        // records.
        CountAction(LogKind::Process, count_, "新的", "new.exe");
        whole.push_back("新的");
        seen.clear();
        for (const auto& row : Records(LogKind::Process)) seen.push_back(row[1]);
        EXPECT_EQ(seen, whole);
        std::string kept;
        ASSERT_TRUE(ReadWholeFile(path + ".bad", kept));
        EXPECT_EQ(kept, damaged) << "the damaged log is kept as it was";
    }
}

TEST_F(ActivityLogTest, ALogThatDoesNotOpenIsSetAsideAndANewOneTakesTheRecord) {
    const std::string path = RunPath(LogOf(LogKind::WebPage).file);
    AppendLogRecord(LogKind::WebPage, "旧的", "关闭");
    std::string log;
    ASSERT_TRUE(ReadWholeFile(path, log));
    std::string badChecksum = log;
    badChecksum[30] ^= 1;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a garbage header", "这不是日志文件, not a log table at all"},
        {"a header that fails its checksum", badChecksum},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the log and loses the record added before, so exactly one row, the
        // new one, is expected.
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        CountAction(LogKind::WebPage, count_, "标题", "模拟关闭");
        const auto rows = Records(LogKind::WebPage);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][1], "标题");
        EXPECT_EQ(rows[0][2], "模拟关闭");
        std::string kept;
        ASSERT_TRUE(ReadWholeFile(path + ".bad", kept));
        // The file that did not open is kept byte for byte as .bad, the empty one included.
        EXPECT_EQ(kept, c.bytes);
    }
}

TEST_F(ActivityLogTest, ACountThatCannotBeStoredIsNotShownButTheActionIsStillLogged) {
    count_.Show("4");
    {
        // Holding the settings file for reading keeps the count from being stored while the action
        // runs.
        const FileHeldForReading held(SettingsPath());
        ASSERT_TRUE(held.Held());
        CountAction(LogKind::Popup, count_, "备注", "关闭");
    }
    EXPECT_EQ(Label(), "4") << "the label shows what is stored";
    // Nothing was stored, so the counter reads "0" even though the label showed 4 before.
    EXPECT_EQ(ReadSetting(setting::kCounts, "窗口数量"), "0");
    EXPECT_EQ(Records(LogKind::Popup).size(), 1u);
    // Once the file is free, the count goes on from the label's 4 to 5, and this time it is
    // stored.
    CountAction(LogKind::Popup, count_, "备注", "关闭");
    EXPECT_EQ(Label(), "5");
    EXPECT_EQ(ReadSetting(setting::kCounts, "窗口数量"), "5");
}

TEST_F(ActivityLogTest, ACaptionWithoutANumberCountsFromZero) {
    ASSERT_TRUE(WriteSetting("记录数量", "网页数量", "abc"));
    // Start-up shows the stored text as it is, even when it is not a number.
    ShowCountAtStartup(LogKind::WebPage, count_);
    EXPECT_EQ(Label(), "abc");
    // A text without a number counts from 0, so the first action gives 1.
    CountAction(LogKind::WebPage, count_, "标题", "模拟关闭");
    EXPECT_EQ(Label(), "1");
    EXPECT_EQ(ReadSetting("记录数量", "网页数量"), "1");
}

TEST_F(ActivityLogTest, ACountAtOrPastItsLargestValueStaysAndTheActionIsStillLogged) {
    // The largest signed 64-bit value and a value past it: both stay unchanged, yet each action is
    // still logged.
    for (const char* count : {"9223372036854775807", "99999999999999999999"}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(WriteSetting("记录数量", "窗口数量", count));
        ShowCountAtStartup(LogKind::Popup, count_);
        const size_t before = Records(LogKind::Popup).size();
        CountAction(LogKind::Popup, count_, "备注", "关闭");
        EXPECT_EQ(Label(), count);
        EXPECT_EQ(ReadSetting("记录数量", "窗口数量"), count);
        EXPECT_EQ(Records(LogKind::Popup).size(), before + 1);
    }
}

TEST_F(ActivityLogTest, StartUpWritesZeroOnlyWhenTheSettingsFileIsMissing) {
    ASSERT_TRUE(WriteSetting("记录数量", "进程数量", "7"));
    ShowCountAtStartup(LogKind::Process, count_);
    EXPECT_EQ(Label(), "7");

    ASSERT_TRUE(::DeleteFileA(SettingsPath().c_str()));
    // With the file missing, start-up writes 0 for this log, which makes the file with just that
    // key.
    ShowCountAtStartup(LogKind::HomePage, count_);
    EXPECT_EQ(Label(), "0");
    // The file exists again but has no popup key, so nothing is written and the label reads empty.
    ShowCountAtStartup(LogKind::Popup, count_);
    EXPECT_EQ(Label(), "") << "the file exists again, so nothing is written for the others";
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(SettingsPath(), bytes));
    // The file holds only the counts section and the home-page key, with CRLF line ends.
    EXPECT_EQ(bytes, "[记录数量]\r\n主页数量=0\r\n");
}

TEST_F(ActivityLogTest, ClearingALogEmptiesItAndZeroesItsCount) {
    for (int i = 0; i < 3; ++i) CountAction(LogKind::WebPage, count_, "标题", "模拟关闭");
    ASSERT_EQ(Records(LogKind::WebPage).size(), 3u);
    // Clearing sets both the stored count and the label to 0, besides emptying the table.
    ClearLog(LogKind::WebPage, count_);
    EXPECT_TRUE(Records(LogKind::WebPage).empty());
    EXPECT_EQ(ReadSetting("记录数量", "网页数量"), "0");
    EXPECT_EQ(Label(), "0");
}

TEST_F(ActivityLogTest, AnEditorsTableStaysItsOwnWhileActionsAreLogged) {
    // An editor's own table is opened and left on record 1 while an action is logged.
    const std::string rules = RunPath("\\config\\rules.zqx");
    ASSERT_TRUE(CreateTable(rules, {{"名称", FieldType::Text, 512}}));
    ASSERT_TRUE(OpenTable(rules));
    ASSERT_TRUE(AddRecord({std::string("一")}));
    ASSERT_TRUE(AddRecord({std::string("二")}));
    ASSERT_TRUE(GoToRecord(1));

    CountAction(LogKind::Popup, count_, "备注", "关闭");

    // Logging must leave the editor's table open, with its current record and its contents as they
    // were.
    ASSERT_TRUE(SelectTable(rules));
    EXPECT_EQ(CurrentRecordNumber(), 1);
    ASSERT_TRUE(ModifyRecord({std::string("改")}));
    EXPECT_EQ(ReadText(1), "改");
    EXPECT_EQ(RecordCount(), 2);
    CloseTable(rules);
    EXPECT_EQ(Records(LogKind::Popup).size(), 1u);
}
}  // namespace

TEST_F(ActivityLogTest, AnActionWhileAViewerHoldsTheLogOpenIsAddedToThatTable) {
    CountAction(LogKind::Process, count_, "第一个", "a.exe");
    const std::string path = RunPath(LogOf(LogKind::Process).file);
    ASSERT_TRUE(OpenTable(path));  // as a log viewer holds it
    ASSERT_EQ(RecordCount(), 1);

    // The action appends to the table the viewer holds instead of opening another copy, so the
    // viewer's count grows to 2.
    CountAction(LogKind::Process, count_, "第二个", "b.exe");
    EXPECT_EQ(Label(), "2");
    ASSERT_TRUE(SelectTable(path)) << "the viewer's table is still open";
    EXPECT_EQ(RecordCount(), 2);
    ASSERT_TRUE(GoToRecord(1));
    EXPECT_EQ(ReadText(2), "第一个") << "the rows the viewer shows keep their numbers";
    CloseTable(path);

    // Once the viewer's table is closed, the file holds both records in order.
    const auto rows = Records(LogKind::Process);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], "第二个");
    EXPECT_EQ(rows[1][2], "b.exe");
}
