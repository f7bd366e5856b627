// Bringing the program back as a user does (the tray icon, its menu, the hotkey): where the main
// window comes back, which window comes forward while a modal one is open, and the tray icon after
// the taskbar is made anew.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "logs/log_tables.h"
#include "logs/log_viewer.h"
#include "popup/popup_rule_window.h"
#include "tests/e2e/framed_app.h"
#include "tests/e2e/menu_probe.h"
#include "tests/helpers/key_input.h"
#include "app/settings_window.h"

namespace {
using namespace framed_app;

constexpr UINT kTrayMessage = WM_APP + 1;
// Items of the tray menu, separators not counted.
constexpr int kShowItem = 0;
constexpr int kSettingsItem = 2;
constexpr int kPopupLogItem = 3;
constexpr int kProcessLogItem = 4;

// Whether the notification area holds the program's icon: only an icon that is there can be
// modified (with nothing to change).
bool TrayIconShown(HWND main) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = main;
    data.uID = 1;
    return ::Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// What a notification area's host that ends takes with it: every icon. (Wine's explorer.exe, once
// ended and started again, neither hosts icons again nor says "TaskbarCreated", so the tests play
// both parts of a restarting host.)
void LoseTrayIcon(HWND main) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = main;
    data.uID = 1;
    ::Shell_NotifyIconA(NIM_DELETE, &data);
}

// What a new taskbar says to every top-level window.
void BroadcastTaskbarCreated() {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, ::RegisterWindowMessageA("TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                          &ignored);
}

RECT WorkArea() {
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// A window of the test that takes the foreground, as another program the user turned to.
class OtherProgram {
public:
    OtherProgram() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.lpszClassName = "ShowingTestOtherProgram";
        ::RegisterClassA(&windowClass);
        window_.Reset(::CreateWindowExA(0, windowClass.lpszClassName, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900,
                                        700, 200, 150, nullptr, nullptr, nullptr, nullptr));
    }
    [[nodiscard]] bool TakeFront() const {
        return WaitUntil([&] {
            ::SetForegroundWindow(window_.Get());
            MSG message;
            while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
            return ::GetForegroundWindow() == window_.Get();
        }, 5000);
    }

private:
    WindowHandle window_;
};

class ShowingTest : public FramedAppTest {
protected:
    [[nodiscard]] bool ChooseFromTray(int index) const {
        return ChooseFromMenu([&] { return OpenTrayMenu(main_); }, index);
    }
    // The pointer comes from elsewhere (the tray icon, the menu), as a user's does.
    void MinimiseWithItsButton() {
        MoveMouseAway();
        ClickTitleButton(main_, kMinimize);
        ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(main_) != FALSE; }, 10000));
    }
    // The window is back at its own size, centred on the work area and wholly on it.
    void ExpectCentredOnTheWorkArea(const char* how) const {
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) && !::IsIconic(main_); }, 10000)) << how;
        const RECT area = WorkArea();
        RECT expected{};
        EXPECT_TRUE(WaitUntil([&] {
            const RECT rect = MainRect();
            expected.left = area.left + (area.right - area.left - kMainSize.cx) / 2;
            expected.top = area.top + (area.bottom - area.top - kMainSize.cy) / 2;
            return rect.left == expected.left && rect.top == expected.top;
        }, 5000)) << how;
        const RECT rect = MainRect();
        EXPECT_EQ(rect.right - rect.left, kMainSize.cx) << how;
        EXPECT_EQ(rect.bottom - rect.top, kMainSize.cy) << how;
        EXPECT_EQ(rect.left, expected.left) << how;
        EXPECT_EQ(rect.top, expected.top) << how;
        EXPECT_TRUE(rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
                    rect.bottom <= area.bottom)
            << how << ": " << rect.left << "," << rect.top << "-" << rect.right << "," << rect.bottom;
        EXPECT_TRUE(WaitUntil([&] { return static_cast<bool>(HasFrameShape(main_)); }, 5000)) << how;
    }
};

TEST_F(ShowingTest, AfterAMinimiseEveryWayBackCentresTheWholeWindowOnTheWorkArea) {
    Start();
    MinimiseWithItsButton();
    ::PostMessageA(main_, kTrayMessage, 1, WM_LBUTTONUP);
    ExpectCentredOnTheWorkArea("a left click on the tray icon");

    MinimiseWithItsButton();
    ASSERT_TRUE(ChooseFromTray(kShowItem));
    ExpectCentredOnTheWorkArea("显示软件");

    MinimiseWithItsButton();
    ASSERT_TRUE(PressChord(VK_CONTROL, VK_F3));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main_); }, 10000)) << "the first press hides";
    ASSERT_TRUE(PressChord(VK_CONTROL, VK_F3));
    ExpectCentredOnTheWorkArea("the hotkey pressed twice");
}

// Reproduces the window being left usable under a modal one: a modeless window closing must not
// give the main window its input back while a log viewer is still open over it.
TEST_F(ShowingTest, ClosingTheSettingsCenterKeepsTheMainWindowDisabledUnderAnOpenLogViewer) {
    Start();
    ASSERT_TRUE(ChooseFromTray(kSettingsItem));
    HWND settings = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (settings = pelvane_.VisibleWindow(kSettingsWindowClass)) != nullptr; }, 10000));
    ASSERT_TRUE(ChooseFromTray(kPopupLogItem));
    HWND viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (viewer = pelvane_.VisibleWindow(LogViewerClass(LogKind::Popup))) != nullptr; },
                          10000));
    ASSERT_FALSE(::IsWindowEnabled(main_));

    ::PostMessageA(settings, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(settings); }, 10000));
    EXPECT_FALSE(WaitUntil([&] { return ::IsWindowEnabled(main_) != FALSE; }, 1500))
        << "the main window takes input while the viewer is open";

    ::PostMessageA(viewer, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(viewer); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(main_) != FALSE; }, 10000)) << "the last modal window closed";
}

TEST_F(ShowingTest, WithALogViewerOpenTheTrayMenuOpensNoOtherWindowAndBringsTheViewerForward) {
    Start();
    ASSERT_TRUE(ChooseFromTray(kPopupLogItem));
    HWND viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (viewer = pelvane_.VisibleWindow(LogViewerClass(LogKind::Popup))) != nullptr; },
                          10000));
    const OtherProgram other;
    for (const int item : {kSettingsItem, kProcessLogItem, kShowItem}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(other.TakeFront());
        ASSERT_TRUE(ChooseFromTray(item));
        EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == viewer; }, 10000));
        EXPECT_EQ(pelvane_.VisibleWindow(kSettingsWindowClass), nullptr);
        EXPECT_EQ(pelvane_.VisibleWindow(LogViewerClass(LogKind::Process)), nullptr);
        EXPECT_FALSE(::IsWindowEnabled(main_));
    }
    ::PostMessageA(viewer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(viewer) && ::IsWindowEnabled(main_); }, 10000));
}

TEST_F(ShowingTest, WithAnEditorOpenTheTrayIconAndTheHotkeyBringTheEditorForwardAndTheMainWindowStaysHidden) {
    Start();
    ClickMain({90 + 36, 35 + 36});  // the navigation button "弹窗管理"
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = pelvane_.VisibleWindow(kPopupRuleWindowClass)) != nullptr; }, 10000));
    ASSERT_FALSE(::IsWindowVisible(main_));
    const OtherProgram other;

    ASSERT_TRUE(other.TakeFront());
    ::PostMessageA(main_, kTrayMessage, 1, WM_LBUTTONUP);
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == editor; }, 10000)) << "a left click on the icon";
    EXPECT_FALSE(::IsWindowVisible(main_));

    ASSERT_TRUE(other.TakeFront());
    ASSERT_TRUE(PressChord(VK_CONTROL, VK_F3));
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == editor; }, 10000)) << "the hotkey";
    EXPECT_FALSE(::IsWindowVisible(main_));
    EXPECT_TRUE(::IsWindowVisible(editor));

    ASSERT_TRUE(ChooseFromTray(kPopupLogItem));
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == editor; }, 10000)) << "a log item of the tray menu";
    EXPECT_EQ(pelvane_.VisibleWindow(LogViewerClass(LogKind::Popup)), nullptr) << "no viewer stacked on the editor";
    EXPECT_FALSE(::IsWindowVisible(main_));

    ClickTitleButton(editor, 0);
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) && ::IsWindowEnabled(main_); }, 10000));
}

TEST_F(ShowingTest, ANewTaskbarGetsTheIconBackUnlessTheUserHidItOrSwitchedItOff) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return TrayIconShown(main_); }, 5000));
    LoseTrayIcon(main_);
    ASSERT_FALSE(TrayIconShown(main_));
    BroadcastTaskbarCreated();
    EXPECT_TRUE(WaitUntil([&] { return TrayIconShown(main_); }, 5000)) << "added again";

    ASSERT_TRUE(PressChord(VK_CONTROL, VK_F3));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main_) && !TrayIconShown(main_); }, 10000));
    BroadcastTaskbarCreated();
    EXPECT_FALSE(WaitUntil([&] { return TrayIconShown(main_); }, 1500)) << "the hotkey hid it";
    ASSERT_TRUE(PressChord(VK_CONTROL, VK_F3));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) && TrayIconShown(main_); }, 10000));
}

TEST_F(ShowingTest, ANewTaskbarGetsNoIconWhenTheIconIsSwitchedOff) {
    Start();
    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "不显示托盘图标", "1", (run_ / "config\\config.ini").c_str()));
    LoseTrayIcon(main_);
    BroadcastTaskbarCreated();
    EXPECT_FALSE(WaitUntil([&] { return TrayIconShown(main_); }, 1500));
}
}  // namespace
