// The home-page lock window, run for real over a real main window on this thread while a second
// thread works its controls as a user would. The state file, settings and logs live beside this
// test program, as they do beside Pelvane.exe.
#include "homepage/home_page_lock_window.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "app/editor_hosts.h"
#include "app/main_window.h"
#include "app/monitor_state_table.h"
#include "toolkit/run_folder.h"
#include "app/settings.h"
#include "toolkit/settings_file.h"
#include "homepage/home_pages.h"
#include "logs/activity_log.h"
#include "store/table_store.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/wait_until.h"
#include "toolkit/files.h"
#include "toolkit/gdiplus_session.h"
#include "windows/form_control_state.h"
#include "windows/home_page_lock_window_layout.h"

namespace {
constexpr char kOwnPage[] = "http://mine.example/首页";
constexpr char kSomeOn[] = "部分监控未开启，您的上网有可能会被打扰";
constexpr char kAllOn[] = "所有监控已全部开启，正在保护您上网冲浪";
std::string Preset(int number) { return std::string(kPresetHomePages[static_cast<size_t>(number - 1)].address); }

struct StateRecord {
    bool popupOn = true;
    bool processOn = true;
    bool homeOn = false;
    std::string page;
    bool locked = false;
    bool webOn = true;
    bool operator==(const StateRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StateRecord& s) {
    return out << s.popupOn << s.processOn << s.homeOn << " '" << s.page << "' " << s.locked << s.webOn;
}

std::string StatePath() { return RunPath(kMonitorStateFile); }

void WriteState(const StateRecord& s) {
    CreateMonitorStateIfMissing(StatePath());
    ASSERT_TRUE(OpenTable(StatePath(), kTablePassword));
    EXPECT_TRUE(ModifyRecord({s.popupOn, s.processOn, s.homeOn, s.page, s.locked, s.webOn}));
    CloseTable(StatePath());
}

StateRecord ReadState() {
    StateRecord s;
    if (!OpenTable(StatePath(), kTablePassword)) {
        ADD_FAILURE() << "the state file does not open";
        return s;
    }
    s = {ReadBool(1), ReadBool(2), ReadBool(3), ReadText(4), ReadBool(5), ReadBool(6)};
    CloseTable(StatePath());
    return s;
}

HWND Control(HWND window, const char* name) { return ControlAt(window, HomePageLockWindowLayout(), name); }
// Sent, so that the window has handled the click when this returns.
void Click(HWND window, const char* name) { ::SendMessageA(Control(window, name), BM_CLICK, 0, 0); }
bool ReadOnly(HWND control) { return (::GetWindowLongA(control, GWL_STYLE) & ES_READONLY) != 0; }
bool Checked(HWND window, const char* name) {
    return ::SendMessageA(Control(window, name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{sizeof info};
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

class HomePageLockWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const GdiplusSession gdiplus;
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        RemoveRunFolders();
    }

    void TearDown() override {
        if (main_.Handle()) ::DestroyWindow(main_.Handle());
        // The main window's end posts the quit meant for the program's message loop.
        MSG message;
        while (::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        CloseAllTables();
        RemoveRunFolders();
    }

    static void RemoveRunFolders() {
        for (const char* folder : {"\\config", "\\log", "\\Skin"}) RemoveTree(RunPath(folder));
    }

    void StartMain(const StateRecord& state) {
        ASSERT_TRUE(CreateFolder(RunPath("\\config")));
        ASSERT_TRUE(WriteSettingsTemplate(SettingsPath()));
        WriteState(state);
        ASSERT_TRUE(main_.Create(::GetModuleHandleA(nullptr), StartOptions{}));
    }

    // Runs the window while `act` works on it from another thread; closes it afterwards if `act`
    // left it open. False when the window never showed.
    bool RunLockWindow(const std::function<void(HWND)>& act) {
        std::atomic<bool> acted = false;
        std::thread user([&] {
            HWND window = nullptr;
            const bool shown = WaitUntil([&] {
                window = ::FindWindowA(kHomePageLockWindowClass, nullptr);
                return window && ::IsWindowVisible(window);
            });
            if (shown) {
                act(window);
                acted = true;
            }
            if (::IsWindow(window) && !WaitUntil([&] { return !::IsWindow(window); }, 2000)) {
                ADD_FAILURE() << "the window is still open";
                ::PostMessageA(window, WM_CLOSE, 0, 0);
            }
        });
        const bool shown = RunHomePageLock(main_);
        user.join();
        return shown && acted;
    }

    [[nodiscard]] UINT_PTR HomeTimerPeriod() const {
        return reinterpret_cast<UINT_PTR>(::GetPropA(main_.Handle(), "主页监控_时钟"));
    }
    [[nodiscard]] std::string HomeSwitchPicture() const {
        const ControlState* state = ControlStateOf(main_.Control("主页监控状态显示_按钮"));
        return state ? state->imageName + " " + state->hoverImageName : "";
    }
    [[nodiscard]] std::string MainText(const char* name) const { return ControlText(main_.Control(name)); }

    MainWindow main_;
};

TEST_F(HomePageLockWindowTest, OpeningStopsTheMonitorShowsTheLockedPageAndFocusesTheLockButton) {
    StartMain({.homeOn = true, .page = kOwnPage, .locked = true});
    ASSERT_EQ(HomeTimerPeriod(), 1000u);
    SetControlText(main_.Control("是否锁定_标签"), "");
    ASSERT_TRUE(RunLockWindow([&](HWND window) {
        EXPECT_EQ(WindowText(window), "IE主页锁定");
        EXPECT_EQ(HomeTimerPeriod(), 0u);
        HWND edit = Control(window, "主页_编辑框");
        EXPECT_EQ(WindowText(edit), kOwnPage);
        EXPECT_TRUE(ReadOnly(edit));
        EXPECT_EQ(MainText("是否锁定_标签"), "真");
        EXPECT_EQ(FocusOf(window), Control(window, "立即锁定_按钮"));
        for (const char* radio : {"单选框1", "单选框2", "单选框3", "单选框4"}) EXPECT_FALSE(Checked(window, radio)) << radio;
        EXPECT_FALSE(::IsWindowEnabled(main_.Handle())) << "modal over the main window";
        Click(window, "取消退出_按钮");
    }));
    EXPECT_EQ(ReadState(), (StateRecord{.homeOn = true, .page = kOwnPage, .locked = true}));
    EXPECT_EQ(HomeTimerPeriod(), 1000u);
    EXPECT_TRUE(::IsWindowEnabled(main_.Handle()));
}

TEST_F(HomePageLockWindowTest, EachPresetIsShownReadOnlyAndLockedWithTheMonitorOn) {
    StartMain({.page = kOwnPage});
    for (int radio = 1; radio <= 3; ++radio) {
        SCOPED_TRACE(radio);
        const std::string name = "单选框" + std::to_string(radio);
        WriteState({.page = kOwnPage});
        ASSERT_TRUE(RunLockWindow([&](HWND window) {
            Click(window, "单选框4");
            Click(window, name.c_str());
            EXPECT_TRUE(Checked(window, name.c_str()));
            HWND edit = Control(window, "主页_编辑框");
            EXPECT_EQ(WindowText(edit), Preset(radio));
            EXPECT_TRUE(ReadOnly(edit));
            Click(window, "立即锁定_按钮");
        }));
        EXPECT_EQ(ReadState(), (StateRecord{.homeOn = true, .page = Preset(radio), .locked = true}));
        EXPECT_EQ(MainText("保护主页_编辑框"), Preset(radio));
        EXPECT_EQ(MainText("是否锁定_标签"), "真");
        EXPECT_EQ(HomeTimerPeriod(), 1000u);
        EXPECT_EQ(HomeSwitchPicture(), "switch_on switch_on_hover");
        EXPECT_EQ(MainText("一键开启状态_透明标签"), kAllOn);
    }
}

TEST_F(HomePageLockWindowTest, TheUsersOwnPageIsTypedAndLockedAndAnEmptyOneIsBlank) {
    const struct {
        std::string typed;
        std::string locked;
    } cases[] = {{kOwnPage, kOwnPage}, {"", "about:blank"}};
    StartMain({.processOn = false, .page = Preset(1)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WriteState({.processOn = false, .page = Preset(1)});
        ASSERT_TRUE(RunLockWindow([&](HWND window) {
            Click(window, "单选框2");
            Click(window, "单选框4");
            HWND edit = Control(window, "主页_编辑框");
            EXPECT_FALSE(ReadOnly(edit));
            EXPECT_TRUE(::IsWindowEnabled(edit));
            EXPECT_EQ(FocusOf(window), edit);
            EXPECT_EQ(WindowText(edit), Preset(2)) << "the last choice stays until it is typed over";
            ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed.c_str()));
            Click(window, "立即锁定_按钮");
        }));
        EXPECT_EQ(ReadState(), (StateRecord{.processOn = false, .homeOn = true, .page = c.locked, .locked = true}));
        EXPECT_EQ(MainText("保护主页_编辑框"), c.locked);
        EXPECT_EQ(HomeTimerPeriod(), 1000u);
        EXPECT_EQ(MainText("一键开启状态_透明标签"), kSomeOn);
    }
}

TEST_F(HomePageLockWindowTest, CancelEscapeAndLockingWithoutAChoiceStoreNothing) {
    const StateRecord before{.homeOn = false, .page = kOwnPage, .locked = false};
    StartMain(before);
    SetControlText(main_.Control("保护主页_编辑框"), "");
    const std::function<void(HWND)> ways[] = {
        [](HWND window) {
            Click(window, "单选框1");
            Click(window, "取消退出_按钮");
        },
        [](HWND window) {
            Click(window, "单选框4");
            ::SendMessageA(Control(window, "主页_编辑框"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("http://typed.example/"));
            ::PostMessageA(Control(window, "主页_编辑框"), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        [](HWND window) { Click(window, "立即锁定_按钮"); },
    };
    for (const auto& way : ways) {
        ASSERT_TRUE(RunLockWindow(way));
        EXPECT_EQ(ReadState(), before);
        EXPECT_EQ(MainText("保护主页_编辑框"), "");
        EXPECT_EQ(HomeTimerPeriod(), 0u);
        EXPECT_EQ(MainText("是否锁定_标签"), "假");
    }
}

TEST_F(HomePageLockWindowTest, AfterClosingTheMonitorFollowsItsSwitchWhenAPageIsLocked) {
    const struct {
        bool homeOn;
        bool locked;
        UINT_PTR period;
        const char* picture;
    } cases[] = {
        {true, true, 1000, "switch_on switch_on_hover"},
        {false, true, 0, "switch_off switch_off_hover"},
        {false, false, 0, "switch_on switch_on_hover"},
    };
    StartMain({});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.homeOn) + std::to_string(c.locked));
        WriteState({.homeOn = c.homeOn, .page = kOwnPage, .locked = c.locked});
        // Only a locked page sets the switch's picture.
        SetImageButtonPictures(main_.Control("主页监控状态显示_按钮"), "switch_on", "switch_on_hover");
        ASSERT_TRUE(RunLockWindow([](HWND window) { Click(window, "取消退出_按钮"); }));
        EXPECT_EQ(HomeTimerPeriod(), c.period);
        EXPECT_EQ(HomeSwitchPicture(), c.picture);
        EXPECT_EQ(MainText("一键开启状态_透明标签"), c.homeOn ? kAllOn : kSomeOn);
    }
}

std::atomic<int> otherLogWrites = 0;

// Another monitor logging while the window is open: its log becomes the current table and is closed.
void CALLBACK LogAsAnotherMonitor(HWND, UINT, UINT_PTR, DWORD) {
    AppendLogRecord(LogKind::Popup, "广告窗口", "关闭");
    ++otherLogWrites;
}

TEST_F(HomePageLockWindowTest, TheLockIsStoredWhileOtherMonitorsLog) {
    StartMain({});
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, LogAsAnotherMonitor);
    ASSERT_TRUE(RunLockWindow([](HWND window) {
        const int seen = otherLogWrites;
        EXPECT_TRUE(WaitUntil([&] { return otherLogWrites > seen + 1; }));
        Click(window, "单选框3");
        Click(window, "立即锁定_按钮");
    }));
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(ReadState(), (StateRecord{.homeOn = true, .page = Preset(3), .locked = true}));
}
}  // namespace
