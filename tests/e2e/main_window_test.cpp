// The main window's switches, status line and counters, worked from outside as a user would.
#include <gtest/gtest.h>

#include <string>

#include "app/app_constants.h"
#include "store/table_store.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/held_file.h"
#include "tests/helpers/wait_until.h"
#include "windows/main_window_layout.h"
#include "windows/message_texts.h"

namespace {
// Status line shown when no monitor runs; kSomeOn and kAllOn are the texts for some and for all
// four, and the tests compare the whole label text against them.
constexpr char kNoneOn[] = "所有监控未开启，您的上网有可能会被打扰";
constexpr char kSomeOn[] = "部分监控未开启，您的上网有可能会被打扰";
constexpr char kAllOn[] = "所有监控已全部开启，正在保护您上网冲浪";
constexpr char kLockQuestion[] =
    "未锁定主页，是否立即打开主页管理面板选择喜欢的主页锁定并监控呢？\r\n\r\n"
    "特别说明：在锁定的同时，如果安全软件阻止请允许，并添加到信任区！";
// Colours sampled inside a switch button's layout rectangle: green counts as drawn on, and the
// grey is looked for when the switch is off.
constexpr COLORREF kSwitchOnGreen = RGB(34, 179, 94);
constexpr COLORREF kSwitchOffGrey = RGB(185, 195, 207);

// One monitor as the tests see it: its button in the main window layout, the window property that
// holds its timer period, that period in milliseconds, and its one-based field in the state table.
struct Switch {
    const char* button;
    const char* timer;
    UINT_PTR period;
    // One-based: SetStateFields stores field n at record index n - 1, so field 6 is the last of
    // the six slots.
    int field;
};
// kHome is not in the SwitchClick suite, because clicking it with no locked page brings up a
// question first (see TheHomeSwitchAsksForAPage...).
constexpr Switch kPopup{"弹窗监控状态显示_按钮", "弹窗监控_时钟", 500, 1};
constexpr Switch kProcess{"进程监控状态显示_按钮", "进程监控_时钟", 3000, 2};
constexpr Switch kHome{"主页监控状态显示_按钮", "主页监控_时钟", 1000, 3};
constexpr Switch kWeb{"网页监控状态显示_按钮", "网页监控_时钟", 1000, 6};

class MainWindowTest : public ::testing::Test {
protected:
    void Start(const std::string& arguments = {}) {
        // A fresh process object on each call, so a test can Kill and Start again; run_ is kept,
        // so the state files written by the first run are read by the next.
        pelvane_ = PelvaneProcess();
        ASSERT_TRUE(pelvane_.Start(run_.Path(), arguments));
        main_ = pelvane_.WaitForStartUp();
        ASSERT_NE(main_, nullptr);
    }

    HWND Control(const char* name) const { return ControlAt(main_, MainWindowLayout(), name); }
    std::string StatusText() const { return WindowText(Control("一键开启状态_透明标签")); }
    // GetPropA gives null when the window has no such property, so 0 here means the monitor's
    // timer is not running.
    UINT_PTR TimerPeriod(const Switch& monitor) const {
        return reinterpret_cast<UINT_PTR>(::GetPropA(main_, monitor.timer));
    }
    int Pixels(const char* name, COLORREF colour) const {
        return PixelsNear(main_, LayoutRect(MainWindowLayout(), name), colour);
    }
    // Posted, not sent: the click is handled later by the program's own loop, which is why every
    // check after a Click polls with WaitUntil.
    void Click(const char* name) const { ::PostMessageA(Control(name), BM_CLICK, 0, 0); }

    // Reads one switch field of the state file, as the program stores it.
    bool StateField(int field) {
        const std::string path = run_ / "config\\config.zqx";
        bool value = false;
        // Opening is retried for up to five seconds rather than failing at the first refusal.
        EXPECT_TRUE(WaitUntil([&] { return OpenTable(path, kTablePassword); }, 5000));
        value = ReadBool(field);
        CloseTable(path);
        return value;
    }

    void SetStateFields(std::initializer_list<std::pair<int, bool>> fields) {
        const std::string path = run_ / "config\\config.zqx";
        ASSERT_TRUE(OpenTable(path, kTablePassword));
        // Six slots with only the listed ones assigned; for example {{5, true}} sets record[4] and
        // leaves the other five as default FieldValue objects.
        std::vector<FieldValue> record(6);
        for (const auto& [field, value] : fields) record[static_cast<size_t>(field - 1)] = value;
        EXPECT_TRUE(ModifyRecord(record));
        CloseTable(path);
    }

    // Null when no message box appeared; the EXPECT records the failure, and callers also ASSERT
    // so the test stops before pressing a button on null.
    HWND WaitForQuestion() const {
        HWND box = pelvane_.WaitForMessageBox();
        EXPECT_NE(box, nullptr);
        return box;
    }

    TempFolder run_;
    PelvaneProcess pelvane_;
    HWND main_ = nullptr;
};

TEST_F(MainWindowTest, FirstRunShowsEveryMonitorOffInRed) {
    Start();
    EXPECT_EQ(StatusText(), kNoneOn);
    // More than 20 pure red pixels in the status label; the same check with orange and green
    // follows later tests.
    EXPECT_GT(Pixels("一键开启状态_透明标签", RGB(255, 0, 0)), 20) << "red status text";
    EXPECT_TRUE(::IsWindowVisible(Control("一键开启_按钮")));
    for (const Switch& monitor : {kPopup, kProcess, kHome, kWeb}) {
        EXPECT_EQ(TimerPeriod(monitor), 0u) << monitor.timer;
        EXPECT_EQ(Pixels(monitor.button, kSwitchOnGreen), 0) << monitor.button;
        EXPECT_GT(Pixels(monitor.button, kSwitchOffGrey), 50) << monitor.button;
    }
    for (const char* count : {"弹窗关闭数量_标签", "进程关闭数量_标签", "已保护主页数量_标签", "已关闭网页数量_标签"}) {
        EXPECT_EQ(WindowText(Control(count)), "0") << count;
    }
}

class SwitchClick : public MainWindowTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(SwitchClick, FlipsTheStoredFieldThePictureAndTheTimer) {
    const Switch& monitor = GetParam();
    Start();
    Click(monitor.button);
    // The property reaching the monitor's period is the sign the click was handled, so the file
    // and picture are checked only after it.
    ASSERT_TRUE(WaitUntil([&] { return TimerPeriod(monitor) == monitor.period; }, 5000));
    EXPECT_TRUE(StateField(monitor.field));
    EXPECT_TRUE(WaitUntil([&] { return Pixels(monitor.button, kSwitchOnGreen) > 50; }, 3000));
    EXPECT_EQ(StatusText(), kSomeOn);
    EXPECT_GT(Pixels("一键开启状态_透明标签", RGB(255, 128, 0)), 20) << "orange status text";

    // A second click must undo all of it: timer to 0, field false, no green pixels, and the status
    // back to kNoneOn.
    Click(monitor.button);
    ASSERT_TRUE(WaitUntil([&] { return TimerPeriod(monitor) == 0; }, 5000));
    EXPECT_FALSE(StateField(monitor.field));
    EXPECT_TRUE(WaitUntil([&] { return Pixels(monitor.button, kSwitchOnGreen) == 0; }, 3000));
    EXPECT_EQ(StatusText(), kNoneOn);
}

// Each case is named by its field number, so the suite's three tests are named 1, 2 and 6.
INSTANTIATE_TEST_SUITE_P(Monitors, SwitchClick, ::testing::Values(kPopup, kProcess, kWeb),
                         [](const auto& test) { return std::to_string(test.param.field); });

TEST_F(MainWindowTest, ARestartRunsExactlyTheTimersWhoseSwitchesAreOn) {
    Start();
    Click(kPopup.button);
    ASSERT_TRUE(WaitUntil([&] { return TimerPeriod(kPopup) == kPopup.period; }, 5000));
    Click(kWeb.button);
    ASSERT_TRUE(WaitUntil([&] { return TimerPeriod(kWeb) == kWeb.period; }, 5000));
    // Killed rather than closed; what the restart shows must come from what the clicks already
    // stored.
    pelvane_.Kill();

    // Checked at once with no polling, so the timers must already be set when WaitForStartUp
    // returns.
    Start("/S");
    EXPECT_EQ(TimerPeriod(kPopup), kPopup.period);
    EXPECT_EQ(TimerPeriod(kWeb), kWeb.period);
    EXPECT_EQ(TimerPeriod(kProcess), 0u);
    EXPECT_EQ(TimerPeriod(kHome), 0u);
    EXPECT_EQ(StatusText(), kSomeOn);
}

TEST_F(MainWindowTest, OneKeyWithoutALockedPageAndTheAnswerNoLeavesTheHomeMonitorOff) {
    Start();
    Click("一键开启_按钮");
    HWND question = WaitForQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question), kLockQuestion);
    EXPECT_EQ(WindowText(question), kNoticeCaption);
    // Answering no still switches on the three monitors that need no page, which leaves the status
    // at kSomeOn.
    PressButton(question, IDNO);

    ASSERT_TRUE(WaitUntil([&] { return StatusText() == kSomeOn; }, 5000));
    for (const Switch& monitor : {kPopup, kProcess, kWeb}) {
        EXPECT_EQ(TimerPeriod(monitor), monitor.period) << monitor.timer;
        EXPECT_TRUE(StateField(monitor.field)) << monitor.timer;
    }
    EXPECT_EQ(TimerPeriod(kHome), 0u);
    EXPECT_FALSE(StateField(kHome.field));
    EXPECT_TRUE(::IsWindowVisible(Control("一键开启_按钮")));
}

TEST_F(MainWindowTest, OneKeyWithALockedPageTurnsAllFourOnInGreen) {
    Start();
    pelvane_.Kill();
    // The first run creates the state file; field 5 is set while the program is down, and the next
    // start reads it as a locked page.
    SetStateFields({{5, true}});
    Start();
    // Taken before the click, since the test expects the button to be hidden afterwards.
    HWND oneKey = Control("一键开启_按钮");
    Click("一键开启_按钮");
    ASSERT_TRUE(WaitUntil([&] { return StatusText() == kAllOn; }, 5000));
    for (const Switch& monitor : {kPopup, kProcess, kHome, kWeb}) {
        EXPECT_EQ(TimerPeriod(monitor), monitor.period) << monitor.timer;
        EXPECT_TRUE(StateField(monitor.field)) << monitor.timer;
    }
    EXPECT_TRUE(WaitUntil([&] { return Pixels("一键开启状态_透明标签", RGB(0, 128, 0)) > 20; }, 5000))
        << "green status text, once repainted";
    EXPECT_FALSE(::IsWindowVisible(oneKey));
    EXPECT_EQ(pelvane_.MessageBoxWindow(), nullptr) << "no question when a page is locked";
}

TEST_F(MainWindowTest, TheHomeSwitchAsksForAPageAndSwitchingOffForgetsTheLock) {
    Start();
    Click(kHome.button);
    HWND question = WaitForQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question), kLockQuestion);
    PressButton(question, IDNO);
    // Waited for so that the timer and file are read only after the program has handled the
    // answer.
    ASSERT_TRUE(WaitUntil([&] { return pelvane_.MessageBoxWindow() == nullptr; }, 5000));
    EXPECT_EQ(TimerPeriod(kHome), 0u);
    EXPECT_FALSE(StateField(kHome.field));
    pelvane_.Kill();

    // With field 5 true the home switch turns on without a question.
    SetStateFields({{5, true}});
    Start();
    Click(kHome.button);
    ASSERT_TRUE(WaitUntil([&] { return TimerPeriod(kHome) == kHome.period; }, 5000));
    EXPECT_TRUE(StateField(kHome.field));
    Click(kHome.button);
    ASSERT_TRUE(WaitUntil([&] { return TimerPeriod(kHome) == 0; }, 5000));
    EXPECT_FALSE(StateField(kHome.field));
    // Switching the home monitor off also clears field 5, so the next click asks again.
    EXPECT_FALSE(StateField(5)) << "switching off forgets the lock";
    Click(kHome.button);
    question = WaitForQuestion();
    ASSERT_NE(question, nullptr) << "switching on again asks for a page again";
    PressButton(question, IDNO);
}

TEST_F(MainWindowTest, ADeletedSettingsFileComesBackHoldingOnlyTheHomePageCount) {
    Start();
    pelvane_.Kill();
    ASSERT_TRUE(::DeleteFileA((run_ / "config\\config.ini").c_str()));
    Start();
    // Only the home page count is written back; with no key for the others, the popup count label
    // shows an empty string.
    EXPECT_EQ(ReadFileBytes(run_ / "config\\config.ini"), "[记录数量]\r\n主页数量=0\r\n");
    EXPECT_EQ(WindowText(Control("已保护主页数量_标签")), "0");
    EXPECT_EQ(WindowText(Control("弹窗关闭数量_标签")), "") << "the other counts read as empty";
}

TEST_F(MainWindowTest, ADamagedStateFileShowsNoneOnAndASwitchClickSaysSoLeavingTheFileAlone) {
    Start();
    Click(kPopup.button);
    ASSERT_TRUE(WaitUntil([&] { return TimerPeriod(kPopup) == kPopup.period; }, 5000));
    pelvane_.Kill();
    const std::string path = run_ / "config\\config.zqx";
    std::string bytes = ReadFileBytes(path);
    // Byte 8 must exist past a margin; XOR with 0x5a changes it whatever its value, and the whole
    // file is rewritten with that one byte changed.
    ASSERT_GT(bytes.size(), 16u);
    bytes[8] = static_cast<char>(bytes[8] ^ 0x5a);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    Start();
    // No timer runs after the restart, even though the popup switch was stored as on before the
    // damage.
    EXPECT_EQ(TimerPeriod(kPopup), 0u) << "nothing is loaded from a file that does not open";
    EXPECT_EQ(StatusText(), kNoneOn) << "nothing runs, and the status line says so";
    Click(kPopup.button);
    HWND box = pelvane_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), kNoticeCaption);
    // The notice names the state file's relative path, and its caption is kNoticeCaption.
    EXPECT_NE(MessageBoxText(box).find("config\\config.zqx"), std::string::npos) << MessageBoxText(box);
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return pelvane_.MessageBoxWindow() == nullptr; }, 5000));
    EXPECT_EQ(TimerPeriod(kPopup), 0u);
    EXPECT_EQ(StatusText(), kNoneOn);
    // Compared with the damaged bytes, so the click wrote nothing to the file.
    EXPECT_EQ(ReadFileBytes(path), bytes) << "the damaged file is left as it was";
}

TEST_F(MainWindowTest, AStateFileThatCannotBeWrittenKeepsTheSwitchesAsStoredAndSaysSo) {
    Start();
    const std::string path = run_ / "config\\config.zqx";
    const std::string before = ReadFileBytes(path);
    {
        // While this object lives the state file is held, and each click must bring up a notice
        // and change nothing.
        const FileHeldForReading held(path);
        ASSERT_TRUE(held.Held());
        // Both the single popup switch and the one-key button are tried; after each, the popup
        // monitor is still off and drawn off.
        for (const char* button : {kPopup.button, "一键开启_按钮"}) {
            Click(button);
            HWND box = pelvane_.WaitForMessageBox();
            ASSERT_NE(box, nullptr) << button;
            EXPECT_NE(MessageBoxText(box).find("config\\config.zqx"), std::string::npos) << MessageBoxText(box);
            PressButton(box, IDOK);
            ASSERT_TRUE(WaitUntil([&] { return pelvane_.MessageBoxWindow() == nullptr; }, 5000));
            EXPECT_EQ(TimerPeriod(kPopup), 0u) << button;
            EXPECT_EQ(Pixels(kPopup.button, kSwitchOnGreen), 0) << "the picture shows what is stored";
            EXPECT_EQ(StatusText(), kNoneOn);
        }
    }
    // Once the hold ends at the closing brace the file is unchanged, and a click works as on a
    // first run.
    EXPECT_EQ(ReadFileBytes(path), before);
    Click(kPopup.button);
    EXPECT_TRUE(WaitUntil([&] { return TimerPeriod(kPopup) == kPopup.period; }, 5000)) << "works again once it can";
    EXPECT_TRUE(StateField(kPopup.field));
}
}  // namespace
