// The popup monitor under Wine, acting on windows of helper processes; counts and logs are read
// back from the run folder (this test program's folder) as the main window would leave them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_constants.h"
#include "app/settings.h"
#include "logs/log_tables.h"
#include "popup/popup_monitor.h"
#include "popup/popup_rule_table.h"
#include "popup/tests/rule_list.h"
#include "store/table_store.h"
#include "tests/helpers/helper_process.h"
#include "tests/helpers/wait_until.h"
#include "toolkit/files.h"
#include "toolkit/handles.h"
#include "toolkit/number_text.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"
#include "windows/list_view.h"

namespace {

// One row of the popup log table: columns 1 to 3, as LogRecords reads them.
struct LogRecord {
    std::string time, remark, mode;
};

class PopupMonitorTest : public ::testing::Test {
protected:
    // Each test starts with a fresh settings template and no popup log; the folders may already
    // exist, so the results of creating them are ignored.
    void SetUp() override {
        (void)CreateFolder(RunPath("\\config"));
        (void)CreateFolder(RunPath("\\log"));
        ::DeleteFileA(SettingsPath().c_str());
        ::DeleteFileA(LogPath().c_str());
        ASSERT_TRUE(WriteSettingsTemplate(SettingsPath()));
        // Recreates the log table deleted just above, so LogRecords finds an empty one.
        CreateLogTablesIfMissing(RunFolder());
    }

    // One monitor tick over the fixture's list, with its count label and its pending closes;
    // pending_ carries closes from tick to tick within a test.
    void Tick() { PopupMonitorTick(rules_.Rules(), rules_.Counter(), pending_); }

    static std::string LogPath() { return RunPath(LogOf(LogKind::Popup).file); }

    // A table that does not open reads as no records; otherwise records are read from the first,
    // skipping one after each.
    static std::vector<LogRecord> LogRecords() {
        std::vector<LogRecord> records;
        if (!OpenTable(LogPath())) return records;
        GoToFirstRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            records.push_back({ReadText(1), ReadText(2), ReadText(3)});
            (void)SkipRecords(1);
        }
        CloseTable(LogPath());
        return records;
    }

    // The count label as the main window shows it; text longer than 63 bytes is cut.
    std::string Label() const {
        char text[64] = {};
        ::GetWindowTextA(rules_.CountLabel(), text, sizeof text);
        return text;
    }

    // The closing count as the settings file stores it.
    static std::string StoredCount() { return ReadSetting("记录数量", "窗口数量"); }

    // Nothing counted: the label and the stored count stay "0" and no log record was written.
    void ExpectNothingCounted() const {
        EXPECT_EQ(Label(), "0");
        EXPECT_EQ(StoredCount(), "0");
        EXPECT_TRUE(LogRecords().empty());
    }

    // Supplies the rule list the monitor reads, its counter and its count label.
    RuleList rules_;
    // Closes that were posted or answered late, counted once their window is gone.
    PendingCloses pending_;
};

TEST_F(PopupMonitorTest, SizeRuleClosesOnlyAWindowOfExactlyThatClientSize) {
    const struct {
        const char* windowSize;
        const char* ruleSize;
        bool closes;
    } cases[] = {
        {"300x200", "300x200", true},
        {"301x200", "300x200", false},
        {"300x200", " 300x200 ", true},
        {"300x200", "300X200", false},
    };
    // Each case gets its own dialog-class window. The size cell is trimmed but compared case by
    // case, so " 300x200 " closes and "300X200" does not.
    for (const auto& c : cases) {
        HelperProcess dialog;
        ASSERT_TRUE(dialog.Start(std::string("--window --class #32770 --title 尺寸对话框 --size ") + c.windowSize));
        HWND window = dialog.Window(0);
        // Guards that the helper made exactly that client size, so a failure points at the rule
        // and not at the window.
        ASSERT_EQ(ClientSizeOf(window), c.windowSize);
        rules_.Set({{"", "#32770", "", c.ruleSize, "对话框", "关闭"}});
        Tick();
        EXPECT_EQ(!::IsWindow(window), c.closes) << c.windowSize << " / '" << c.ruleSize << "'";
    }
}

TEST_F(PopupMonitorTest, AClosingCountsOnceOnTheLabelTheSettingsAndTheLog) {
    HelperProcess popup;
    ASSERT_TRUE(popup.Start("--window --title 计数弹窗"));
    rules_.Set({{"计数弹窗", "", "", "", "计数备注", "关闭"}});
    Tick();
    // The second tick finds no window, so the count stays 1 instead of counting the closed window
    // again.
    Tick();
    EXPECT_FALSE(::IsWindow(popup.Window(0)));
    EXPECT_EQ(Label(), "1");
    EXPECT_EQ(StoredCount(), "1");
    const std::vector<LogRecord> records = LogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].time.empty());
    EXPECT_EQ(records[0].remark, "计数备注");
    EXPECT_EQ(records[0].mode, "关闭");
}

TEST_F(PopupMonitorTest, WithTheNoCountSwitchAClosingNeitherCountsNorLogs) {
    // The switch stops only the counting and logging; the window still closes.
    ASSERT_TRUE(WriteSetting("记录设置", "不记录关闭弹窗次数", "1"));
    HelperProcess popup;
    ASSERT_TRUE(popup.Start("--window --title 不计数弹窗"));
    HWND window = popup.Window(0);
    rules_.Set({{"不计数弹窗", "", "", "", "备注", "关闭"}});
    Tick();
    EXPECT_FALSE(::IsWindow(window));
    ExpectNothingCounted();
}

TEST_F(PopupMonitorTest, NothingModeNeverActsOrLogs) {
    HelperProcess popup;
    ASSERT_TRUE(popup.Start("--window --class NothingClass --title 无动作弹窗"));
    // Mode text is trimmed as well, so " 无动作 " still does nothing, and the class-only row does
    // nothing either.
    rules_.Set({{"无动作弹窗", "", "", "", "备注", "无动作"}, {"", "NothingClass", "", "", "备注", " 无动作 "}});
    Tick();
    EXPECT_TRUE(::IsWindowVisible(popup.Window(0)));
    ExpectNothingCounted();
}

TEST_F(PopupMonitorTest, HideModeHidesEveryTitleContainingTheRuleTitleAndLogsOnlyWhenItHid) {
    // A hiding is logged even when closings are not counted, and is never counted.
    ASSERT_TRUE(WriteSetting("记录设置", "不记录关闭弹窗次数", "1"));
    HelperProcess windows;
    // Window 1 has another class and a longer title that contains 广告窗口; window 2's title does not
    // contain it.
    ASSERT_TRUE(windows.Start("--window --title 广告窗口 --window --class OtherAdClass --title \"新广告窗口 X\" "
                              "--window --title 无关窗口"));
    rules_.Set({{"广告窗口", "", "", "", "广告", "隐藏"}});
    Tick();
    EXPECT_FALSE(::IsWindowVisible(windows.Window(0)));
    EXPECT_FALSE(::IsWindowVisible(windows.Window(1))) << "FindWindowA does not find it, yet its title contains the rule's";
    EXPECT_TRUE(::IsWindowVisible(windows.Window(2)));
    // These ticks find the windows already hidden: Hide reports nothing hidden, so nothing is
    // logged.
    for (int tick = 0; tick < 5; ++tick) Tick();
    EXPECT_EQ(LogRecords().size(), 1u) << "the window found hidden again is not hidden again";
    ::ShowWindow(windows.Window(0), SW_SHOWNOACTIVATE);
    Tick();
    EXPECT_FALSE(::IsWindowVisible(windows.Window(0)));
    const std::vector<LogRecord> records = LogRecords();
    ASSERT_EQ(records.size(), 2u) << "shown again, it is hidden and logged again";
    EXPECT_EQ(records[1].remark, "广告");
    EXPECT_EQ(records[1].mode, "隐藏");
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(StoredCount(), "0");
}

TEST_F(PopupMonitorTest, ThisProgramsOwnWindowsAreNeverClosedHiddenOrCounted) {
    const char* titles[] = {kMainWindowTitle, "弹窗管理", "温馨提示："};
    HelperProcess others;
    ASSERT_TRUE(others.Start(std::string("--window --title \"") + kMainWindowTitle +
                             "\" --window --title 弹窗管理 --window --title 温馨提示："));
    // Made after the other program's, so ours come first in every lookup.
    std::vector<WindowHandle> own;
    // Top-level Static popups made by this test program, so they are this program's windows, which
    // every lookup must step over.
    for (const char* title : titles) {
        own.emplace_back(::CreateWindowExA(0, "Static", title, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                           nullptr, nullptr));
    }
    const struct {
        PopupRuleRow rule;
        bool closes;
    } cases[] = {
        {{kMainWindowTitle, "", "", "", "主窗口", "关闭"}, true},
        {{"弹窗管理", "", "", "", "编辑器", "隐藏"}, false},
        {{"温馨提示：", "", "", "", "提示", "关闭"}, true},
        {{"", "Static", "", "", "类", "隐藏"}, false},
    };
    // The first three cases pair with the other program's windows by index; the class-only Static
    // case has no window of its own to check.
    for (size_t i = 0; i < std::size(cases); ++i) {
        rules_.Set({cases[i].rule});
        Tick();
        if (i < std::size(titles)) {
            HWND other = others.Window(static_cast<int>(i));
            EXPECT_TRUE(cases[i].closes ? !::IsWindow(other) : !::IsWindowVisible(other)) << titles[i];
        }
    }
    for (const WindowHandle& window : own) {
        EXPECT_TRUE(::IsWindow(window.Get()));
        EXPECT_TRUE(::IsWindowVisible(window.Get()));
    }
    // The main-window title and 温馨提示： closings count; the hide of the 弹窗管理 window logs but never
    // counts.
    EXPECT_EQ(Label(), "2") << "only the other program's closed windows count";
    EXPECT_EQ(StoredCount(), "2");
    EXPECT_EQ(LogRecords().size(), 3u) << "two closings and one hiding; nothing of ours is hidden";
}

TEST_F(PopupMonitorTest, TheNamedProcessEndsOnlyAfterItsWindowClosedWithZeroOrWasHidden) {
    const struct {
        const char* windowOptions;
        const char* mode;
        const char* size;
        bool ends;
    } cases[] = {
        {"", "关闭", "", true},
        {"--refuse", "关闭", "", false},
        {"--refuse", "隐藏", "", true},
        {"", "关闭", "1x1", false},
        {"", "无动作", "", false},
    };
    TempFolder folder;
    // A copy of the window maker under the rule's process name, so the rule names this helper's
    // program.
    const std::string updaterExe = CopyWindowMaker(folder.Path(), "updater.exe");
    ASSERT_FALSE(updaterExe.empty());
    for (const auto& c : cases) {
        HelperProcess updater;
        ASSERT_TRUE(updater.Start("--stay", updaterExe));
        HelperProcess popup;
        ASSERT_TRUE(popup.Start(std::string("--window --title 带进程的弹窗 ") + c.windowOptions));
        // The process cell has spaces around it; it is trimmed before the process is ended.
        rules_.Set({{"带进程的弹窗", "", " updater.exe ", c.size, "备注", c.mode}});
        Tick();
        // A refused close leaves the process, while a hide ends it even when the window refuses
        // closing; a size that does not match and 无动作 mode leave it too. A zero wait only looks
        // whether it has already ended.
        EXPECT_EQ(updater.WaitForExit(c.ends ? 5000 : 0), c.ends) << c.windowOptions << " " << c.mode << " " << c.size;
    }
}

TEST_F(PopupMonitorTest, UnansweredClosesLeaveTheProcessRunningAndTheTickReturns) {
    TempFolder folder;
    const std::string refuserExe = CopyWindowMaker(folder.Path(), "refuser.exe");
    const std::string hungExe = CopyWindowMaker(folder.Path(), "hung.exe");
    HelperProcess refuser;
    ASSERT_TRUE(refuser.Start("--window --title 拒绝关闭的弹窗 --refuse", refuserExe));
    HelperProcess hung;
    ASSERT_TRUE(hung.Start("--hang --window --title 无响应的弹窗", hungExe));
    rules_.Set({{"拒绝关闭的弹窗", "", "refuser.exe", "", "拒绝", "关闭"},
                {"无响应的弹窗", "", "hung.exe", "", "无响应", "关闭"}});
    const ULONGLONG start = ::GetTickCount64();
    Tick();
    // A correctness bound for the wait on WM_CLOSE, not a speed target.
    EXPECT_LT(::GetTickCount64() - start, 3000u);
    EXPECT_TRUE(refuser.Running());
    EXPECT_TRUE(hung.Running());
    EXPECT_TRUE(::IsWindow(refuser.Window(0)));
    EXPECT_TRUE(::IsWindow(hung.Window(0)));
    // Neither counts: one refused, and the hung window stays, so its close is never counted as
    // gone.
    ExpectNothingCounted();
}

// More slow closings than one tick's wait: most are only posted, and go before the next tick; each
// counts once it is gone.
TEST_F(PopupMonitorTest, EveryWindowClosedUnderLoadIsCountedAndLoggedOnce) {
    constexpr int kWindows = 40;
    HelperProcess storm;
    // Forty windows of one class, each closing only after a delay, so one tick cannot wait for
    // them all.
    ASSERT_TRUE(storm.Start("--window --class StormAd --title 风暴{n} --close-delay 30 --count " + std::to_string(kWindows)));
    std::vector<HWND> windows;
    std::vector<PopupRuleRow> rules;
    for (int i = 0; i < kWindows; ++i) {
        windows.push_back(storm.Window(i));
        // One rule per window, its title 风暴 followed by the window's number from 1.
        rules.push_back({"风暴" + std::to_string(i + 1), "StormAd", "", "", "风暴", "关闭"});
    }
    rules_.Set(rules);
    Tick();
    // Fewer than all count after the first tick: the rest were only posted and wait in pending_.
    EXPECT_LT(LeadingNumber(Label()), kWindows) << "some were only posted";
    ASSERT_TRUE(WaitUntil([&] { return std::none_of(windows.begin(), windows.end(), ::IsWindow); }, 20000));
    // Later ticks find the windows gone and count each pending one; three of them show nothing is
    // counted twice.
    for (int tick = 0; tick < 3; ++tick) Tick();
    EXPECT_EQ(Label(), std::to_string(kWindows));
    EXPECT_EQ(StoredCount(), std::to_string(kWindows));
    const std::vector<LogRecord> records = LogRecords();
    EXPECT_EQ(records.size(), static_cast<size_t>(kWindows));
    for (const LogRecord& record : records) EXPECT_EQ(record.remark, "风暴");
}

// One answers after the tick stopped waiting and is gone: counted once, its program ended. The
// other takes as long and refuses: never counted, however many ticks pass.
TEST_F(PopupMonitorTest, ALateAnswerIsCountedOnceGoneAndALateRefusalNever) {
    TempFolder folder;
    const std::string slowExe = CopyWindowMaker(folder.Path(), "slow.exe");
    HelperProcess slow;
    // A close delay long enough to outlast the tick's wait for WM_CLOSE, so both closes are left
    // unanswered.
    ASSERT_TRUE(slow.Start("--stay --window --title 慢慢关闭 --close-delay 700", slowExe));
    HelperProcess refuser;
    ASSERT_TRUE(refuser.Start("--window --title 慢慢拒绝 --close-delay 700 --refuse"));
    rules_.Set({{"慢慢关闭", "", "slow.exe", "", "慢", "关闭"}, {"慢慢拒绝", "", "", "", "拒绝", "关闭"}});
    Tick();
    // Nothing counts yet, since neither window has answered.
    ExpectNothingCounted();
    EXPECT_TRUE(slow.Running()) << "its program is ended only once the window is gone";
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(slow.Window(0)); }, 10000));
    // Ticks spaced 300 ms apart cover the time the refusal takes; the refusing window stays, so it
    // never counts.
    for (int tick = 0; tick < 6; ++tick) {
        Tick();
        ::Sleep(300);
    }
    EXPECT_TRUE(::IsWindow(refuser.Window(0)));
    EXPECT_EQ(Label(), "1");
    EXPECT_EQ(StoredCount(), "1");
    const std::vector<LogRecord> records = LogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].remark, "慢");
    // The rule's program is ended once the late closing is counted.
    EXPECT_TRUE(slow.WaitForExit(5000)) << "the rule's program is ended";
}

TEST_F(PopupMonitorTest, RowsWithoutTitleOrClassFindNothing) {
    HelperProcess windows;
    ASSERT_TRUE(windows.Start("--window --class EmptyRuleClass --title 空规则窗口 --window --title 另一个窗口"));
    rules_.Set({
        {"", "", "", "", "空规则", "关闭"},
        {"", "", "", "", "空规则", "隐藏"},
    });
    Tick();
    // Rows naming neither title nor class never look, in closing mode as in hiding mode.
    EXPECT_TRUE(::IsWindowVisible(windows.Window(0)));
    EXPECT_TRUE(::IsWindowVisible(windows.Window(1)));
    ExpectNothingCounted();
}

// Without a title to look for, a hide rule hides what its lookup finds: the windows of its class,
// of its size when it gives one. Every title would contain an empty one, so titles play no part.
TEST_F(PopupMonitorTest, AHideRuleWithoutTitleHidesTheWindowsOfItsClassAndSizeAndLogs) {
    HelperProcess windows;
    ASSERT_TRUE(windows.Start("--window --class ClassOnlyAd --title 第一个 --size 300x200 "
                              "--window --class ClassOnlyAd --title 第二个 --size 301x200 "
                              "--window --class ClassOnlyAd --title 第三个 --size 300x200 "
                              "--window --class OtherClass --title 第一个 --size 300x200"));
    // Windows 0 and 2 match class and size; 1 has another size, and 3 shares a title but has
    // another class.
    rules_.Set({{"", "ClassOnlyAd", "", "300x200", "类名规则", "隐藏"}});
    Tick();
    EXPECT_FALSE(::IsWindowVisible(windows.Window(0)));
    EXPECT_TRUE(::IsWindowVisible(windows.Window(1))) << "another size";
    EXPECT_FALSE(::IsWindowVisible(windows.Window(2)));
    EXPECT_TRUE(::IsWindowVisible(windows.Window(3))) << "another class";
    std::vector<LogRecord> records = LogRecords();
    // Two windows were hidden but one record was written: a hide logs once per tick that hid
    // something.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].remark, "类名规则");
    EXPECT_EQ(records[0].mode, "隐藏");

    // Without a size the rule also hides window 1, the last one of the class that showed; the tick
    // after hides nothing and writes nothing.
    rules_.Set({{"", "ClassOnlyAd", "", "", "任意尺寸", "隐藏"}});
    Tick();
    EXPECT_FALSE(::IsWindowVisible(windows.Window(1)));
    EXPECT_TRUE(::IsWindowVisible(windows.Window(3)));
    Tick();
    records = LogRecords();
    ASSERT_EQ(records.size(), 2u) << "logged once more, when it hid the last one that showed";
    EXPECT_EQ(records[1].remark, "任意尺寸");
    EXPECT_EQ(Label(), "0") << "a hiding is never counted";
}

TEST_F(PopupMonitorTest, RulesActInListOrderAndALaterRuleFindsWhatIsLeft) {
    HelperProcess windows;
    ASSERT_TRUE(windows.Start("--window --class OrderClass --title 顺序弹窗 --window --class OrderClass --title 顺序弹窗"));
    rules_.Set({
        {"顺序弹窗", "", "", "", "第一条", "关闭"},
        {"顺序弹窗", "OrderClass", "", "", "第二条", "关闭"},
        {"顺序弹窗", "", "", "", "第三条", "关闭"},
    });
    // The first rule closes window 0, the second finds window 1, the one left, and the third finds
    // nothing: two records in list order.
    Tick();
    EXPECT_FALSE(::IsWindow(windows.Window(0)));
    EXPECT_FALSE(::IsWindow(windows.Window(1)));
    const std::vector<LogRecord> records = LogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].remark, "第一条");
    EXPECT_EQ(records[1].remark, "第二条");
    EXPECT_EQ(Label(), "2");
}

// The main window's list is filled through list_view.h; the monitor keeps the rules it read until
// the list changes.
TEST_F(PopupMonitorTest, ARuleChangedInTheListActsAtTheNextTick) {
    HelperProcess windows;
    ASSERT_TRUE(windows.Start("--window --class ChangedRuleClass --title 改过的规则"));
    // Starts from an empty list and appends a row directly, as the main window fills it.
    rules_.Set({});
    ASSERT_TRUE(AppendListRow(rules_.List(), PopupRuleCells(1, {"别的标题", "", "", "", "改过", 0})));
    Tick();
    EXPECT_TRUE(::IsWindow(windows.Window(0)));
    // Column 1 holds the title; the edited cell takes effect at the next tick.
    ASSERT_TRUE(SetListCell(rules_.List(), 0, 1, "改过的规则"));
    Tick();
    EXPECT_FALSE(::IsWindow(windows.Window(0))) << "the changed title was used";
    // With the list cleared no rule is left, so a new window with that title stays open and the
    // count remains 1.
    ClearListRows(rules_.List());
    HelperProcess again;
    ASSERT_TRUE(again.Start("--window --class ChangedRuleClass --title 改过的规则"));
    Tick();
    EXPECT_TRUE(::IsWindow(again.Window(0))) << "no rule is left";
    EXPECT_EQ(Label(), "1");
}

TEST(ReadPopupRuleRows, ReadsEveryCellOfEveryRowAsShown) {
    RuleList list;
    // An empty list reads as no rows.
    EXPECT_TRUE(ReadPopupRuleRows(list.List()).empty());
    const std::vector<PopupRuleRow> rows = {
        {" 标题 ", "#32770", "a.exe", " 300x200 ", "备注", "关闭"},
        {"", "", "", "", "", "无动作"},
        {std::string(3000, 'T'), "类", "进程 名.exe", "1x1", std::string(1500, 'R'), "隐藏"},
    };
    // Cells are read back exactly as shown: spaces, non-ASCII text and cells of 3000 and 1500
    // characters come back untrimmed and whole.
    list.Set(rows);
    const std::vector<PopupRuleRow> read = ReadPopupRuleRows(list.List());
    ASSERT_EQ(read.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(read[i].title, rows[i].title);
        EXPECT_EQ(read[i].className, rows[i].className);
        EXPECT_EQ(read[i].process, rows[i].process);
        EXPECT_EQ(read[i].size, rows[i].size);
        EXPECT_EQ(read[i].remark, rows[i].remark);
        EXPECT_EQ(read[i].mode, rows[i].mode);
    }
}

}  // namespace
