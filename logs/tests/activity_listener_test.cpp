// What the activity panel hears from the logs, and showing again a window a rule hid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logs/activity_listener.h"
#include "logs/activity_log.h"
#include "logs/hidden_windows.h"
#include "logs/tests/log_folder_test.h"
#include "tests/helpers/helper_process.h"
#include "tests/helpers/wait_until.h"
#include "toolkit/settings_file.h"

namespace {
struct Heard {
    LogKind kind;
    int record;  // 0: a clearing
    std::string second;
    std::string third;
};

class RecordingListener final : public ActivityListener {
public:
    void OnLogged(LogKind kind, int record, const std::string& time, const std::string& second,
                  const std::string& third) override {
        // Every record's stamp must contain the year unit, whichever log it came from.
        EXPECT_NE(time.find("年"), std::string::npos);
        heard.push_back({kind, record, second, third});
    }
    // A clearing is kept as record 0 with empty texts, the same way the expected list writes it.
    void OnCleared(LogKind kind) override { heard.push_back({kind, 0, {}, {}}); }
    std::vector<Heard> heard;
};

class ActivityListenerTest : public LogFolderTest {
protected:
    void SetUp() override {
        LogFolderTest::SetUp();
        SetActivityListener(&listener_);
    }
    void TearDown() override {
        SetActivityListener(nullptr);
        // Hidden windows are kept only for the run, so each test forgets the ones it remembered
        // before the log folder goes.
        ForgetHiddenWindows();
        LogFolderTest::TearDown();
    }
    RecordingListener listener_;
};

TEST_F(ActivityListenerTest, EachRecordLoggedIsHeardWithItsNumberAndNothingWhenTheSwitchSuppressesIt) {
    CountAction(LogKind::Popup, count_, "广告窗口", "关闭");
    CountAction(LogKind::Popup, count_, "", "关闭");
    (void)AppendLogRecord(LogKind::Popup, "隐藏的窗口", "隐藏");
    // The plain popup append just before is heard as record 3, like a counted action. This
    // home-page action passes a third text that the two-field log drops, so it is heard as empty.
    CountAction(LogKind::HomePage, count_, "http://changed.example/", "ignored");
    // With the process switch set to "1", the next process action is neither logged nor heard, so
    // no process entry appears below.
    ASSERT_TRUE(WriteSetting("记录设置", "不记录关闭进程次数", "1"));
    CountAction(LogKind::Process, count_, "升级程序", "updater.exe");
    // The clearing is heard as record 0 and popup numbering starts again, so the next action is
    // record 1.
    ClearLog(LogKind::Popup, count_);
    CountAction(LogKind::Popup, count_, "又一个", "关闭");

    const std::vector<Heard> expected = {
        {LogKind::Popup, 1, "广告窗口", "关闭"},
        {LogKind::Popup, 2, "", "关闭"},
        {LogKind::Popup, 3, "隐藏的窗口", "隐藏"},
        {LogKind::HomePage, 1, "http://changed.example/", ""},
        {LogKind::Popup, 0, "", ""},
        {LogKind::Popup, 1, "又一个", "关闭"},
    };
    ASSERT_EQ(listener_.heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listener_.heard[i].kind, expected[i].kind);
        EXPECT_EQ(listener_.heard[i].record, expected[i].record);
        EXPECT_EQ(listener_.heard[i].second, expected[i].second);
        EXPECT_EQ(listener_.heard[i].third, expected[i].third);
    }
}

// A window of another process that a rule hid, remembered with facts that are right or wrong.
struct ShowCase {
    const char* name;
    bool sameProcess;
    bool sameClass;
    bool destroyed;
    bool shown;
};

TEST_F(ActivityListenerTest, AHiddenWindowIsShownAgainOnlyWhileItIsStillTheSameWindow) {
    const ShowCase cases[] = {
        {"the same window", true, true, false, true},
        {"its handle now names another program's window", false, true, false, false},
        {"its handle now names a window of another class", true, false, false, false},
        {"destroyed", true, true, true, false},
    };
    // Each case gets a new record number, so windows remembered in one case cannot answer for
    // another.
    int record = 0;
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        HelperProcess owner;
        ASSERT_TRUE(owner.Start("--window --title \"隐藏测试窗口\""));
        const HWND window = owner.Window(0);
        ASSERT_TRUE(::ShowWindow(window, SW_HIDE));
        HiddenWindow facts = HiddenWindowOf(window);
        EXPECT_EQ(facts.processId, owner.Id());
        // Wrong facts are made by changing the copy: a process id one past the owner's, or a class
        // name with an extra letter.
        if (!c.sameProcess) ++facts.processId;
        if (!c.sameClass) facts.className += "X";
        RememberHiddenWindows(++record, {facts});
        if (c.destroyed) {
            // The checks below need the handle to no longer name a window, and the wait makes sure
            // of that.
            owner.Kill();
            ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }, 5000));
        }
        EXPECT_EQ(CanShowHiddenWindows(record), c.shown);
        EXPECT_EQ(ShowHiddenWindows(record), c.shown ? 1 : 0);
        // A destroyed window's handle names nothing whose visibility could be checked.
        if (!c.destroyed) {
            EXPECT_EQ(::IsWindowVisible(window) != FALSE, c.shown);
        }
        // After one attempt to show it, the record offers nothing more, whether or not a window
        // was shown.
        EXPECT_FALSE(CanShowHiddenWindows(record)) << "offered once";
        EXPECT_EQ(WasShownAgain(window), c.shown) << "a rule hides again only what the user did not show";
    }
    EXPECT_FALSE(CanShowHiddenWindows(record + 1)) << "a record that hid nothing";
}
}  // namespace
