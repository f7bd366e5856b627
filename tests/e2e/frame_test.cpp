// The drawn frame of the program's windows worked with the real mouse: the main window's title
// buttons, press-and-release-elsewhere, double-click, dragging, closing, and the navigation buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/framed_app.h"
#include "tests/e2e/menu_probe.h"

namespace {
using namespace framed_app;

// Reads a key of the 常规设置 section from the run folder's config.ini. A missing key returns the
// default, which never equals the "1" a test expects.
std::string ConfigValue(const TempFolder& run, const char* key) {
    char value[64] = {};
    ::GetPrivateProfileStringA("常规设置", key, "\x01", value, sizeof value, (run / "config\\config.ini").c_str());
    return value;
}

// Reads the extended style directly, so it reflects what the window is now, not what a menu shows.
bool Topmost(HWND window) { return (::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Allows 2 pixels of drift in position but needs the size to be exact.
bool Near(const RECT& rect, const RECT& expected) {
    return std::abs(rect.left - expected.left) <= 2 && std::abs(rect.top - expected.top) <= 2 &&
           rect.right - rect.left == expected.right - expected.left &&
           rect.bottom - rect.top == expected.bottom - expected.top;
}

class MainFrame : public FramedAppTest {
protected:
    // The skin chooser opening shows that the input given before it has been handled.
    void ClickSkinAndWaitForChooser() { ASSERT_NE(OpenSkinChooser(), nullptr); }
};

// The size compared is the outer window rectangle, 775 by 560.
TEST_F(MainFrame, TheMainWindowWearsTheFrameAtItsSize) {
    Start();
    const RECT rect = MainRect();
    EXPECT_EQ(rect.right - rect.left, kMainSize.cx);
    EXPECT_EQ(rect.bottom - rect.top, kMainSize.cy);
    EXPECT_TRUE(HasFrameShape(main_));
}

TEST_F(MainFrame, TheSkinButtonOpensTheChooserBesideTheMainWindow) {
    Start();
    const RECT main = MainRect();
    HWND chooser = OpenSkinChooser();
    ASSERT_NE(chooser, nullptr);
    RECT rect{};
    ::GetWindowRect(chooser, &rect);
    // The chooser's top-left corner sits 430 right of and 20 below the main window's, in screen
    // coordinates.
    EXPECT_EQ(rect.left, main.left + kChooserOffset.x);
    EXPECT_EQ(rect.top, main.top + kChooserOffset.y);
    EXPECT_EQ(rect.right - rect.left, kChooserSize.cx);
    EXPECT_EQ(rect.bottom - rect.top, kChooserSize.cy);
    EXPECT_TRUE(HasFrameShape(chooser));
}

TEST_F(MainFrame, TheMinimizeButtonMinimizes) {
    Start();
    ClickTitleButton(main_, kMinimize);
    EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(main_) != FALSE; }, 10000));
    EXPECT_TRUE(pelvane_.Running());
}

// Opening the chooser afterwards proves the maximize click was already handled, so an unchanged
// rectangle is a real result and not just a click still waiting in the queue.
TEST_F(MainFrame, TheDisabledMaximizeButtonDoesNothing) {
    Start();
    const RECT before = MainRect();
    ClickTitleButton(main_, kMaximize);
    ClickSkinAndWaitForChooser();
    EXPECT_FALSE(::IsZoomed(main_));
    const RECT after = MainRect();
    EXPECT_TRUE(::EqualRect(&before, &after));
}

TEST_F(MainFrame, TheMenuButtonPopsUpTheMenuWhoseItemKeepsTheWindowOnTop) {
    Start();
    ASSERT_FALSE(Topmost(main_));
    ClickTitleButton(main_, kMenu);
    HWND menu = nullptr;
    // "#32768" is the system class of popup menus. The menu is found by class because it has no
    // title.
    ASSERT_TRUE(WaitUntil([&] { return (menu = pelvane_.VisibleWindow("#32768")) != nullptr; }, 10000));
    // After 官方主页 and 设置中心, over the separator, comes 主窗口总在最前面.
    ASSERT_TRUE(ChooseMenuItem(menu, 2));
    EXPECT_TRUE(WaitUntil([&] { return Topmost(main_); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return pelvane_.VisibleWindow("#32768") == nullptr; }, 10000));
    // The topmost choice must also reach config.ini, which is checked by polling because the write
    // may come after the style change.
    EXPECT_TRUE(WaitUntil([&] { return ConfigValue(run_, "主窗口置顶") == "1"; }, 10000)) << "the choice is kept";
}

TEST_F(MainFrame, TheMinimumTrackingWidthLeavesRoomForTheTitleButtons) {
    Start();
    MINMAXINFO info{};
    DWORD_PTR ignored = 0;
    // The timeout bounds the wait if the program stops answering. A zero return means the message
    // got no answer.
    ASSERT_NE(::SendMessageTimeoutA(main_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), SMTO_NORMAL, 10000,
                                    &ignored),
              0);
    // Five buttons of 28, the close button's extra 11, and 40 to spare.
    EXPECT_EQ(info.ptMinTrackSize.x, 191);
    // The minimum tracking height is also checked, at 40.
    EXPECT_EQ(info.ptMinTrackSize.y, 40);
}

TEST_F(MainFrame, APressOnCloseLetGoElsewhereIsNoClick) {
    Start();
    // For a 775-wide window the close button's centre is at (747, 15): 775 minus 8 minus 20.
    const POINT close = TitleButtonCentre(kMainSize.cx, kClose);
    ASSERT_TRUE(PressMouseAt(OnMain(close)));
    // Moving straight down to y 60 first leaves the button before the release, which then happens
    // over the free spot's column.
    ASSERT_TRUE(MoveMouseTo(OnMain({close.x, 60})));
    ASSERT_TRUE(ReleaseMouseAt(OnMain({kFreeBandSpot.x, 60})));
    ClickSkinAndWaitForChooser();
    EXPECT_TRUE(::IsWindowVisible(main_));
    EXPECT_TRUE(pelvane_.Running());
}

TEST_F(MainFrame, ADoubleClickOnTheTitleBandLeavesTheWindowAsItWas) {
    Start();
    const RECT before = MainRect();
    // The free spot at (450, 15) lies in the title band with nothing drawn over it, so the
    // double-click reaches the frame itself.
    ASSERT_TRUE(DoubleClickAt(OnMain(kFreeBandSpot)));
    ClickSkinAndWaitForChooser();
    EXPECT_FALSE(::IsZoomed(main_));
    EXPECT_TRUE(Near(MainRect(), before));
}

TEST_F(MainFrame, DraggingAFreeSpotMovesTheWindowByAsMuch) {
    Start();
    const RECT before = MainRect();
    const POINT from = OnMain(kFreeBandSpot);
    const POINT to{from.x + 60, from.y + 40};
    // The drag moves in 6 steps, so the window should end exactly 60 right and 40 down, within the
    // 2 pixels Near allows.
    ASSERT_TRUE(DragMouse(from, to, 6));
    RECT expected = before;
    ::OffsetRect(&expected, 60, 40);
    // On failure, the stream reports the offset the window actually moved.
    EXPECT_TRUE(WaitUntil([&] { return Near(MainRect(), expected); }, 10000))
        << MainRect().left - before.left << "," << MainRect().top - before.top;
}

TEST_F(MainFrame, TheCloseButtonHidesToTheTrayAsTheTemplateSays) {
    Start();
    ClickTitleButton(main_, kClose);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main_); }, 10000));
    EXPECT_TRUE(pelvane_.Running());
    // A zero wait that returns false shows the process has not exited.
    EXPECT_FALSE(pelvane_.WaitForExit(0));
}

TEST_F(MainFrame, TheCloseButtonEndsTheProgramWhenTheTrayIsOff) {
    Start();
    // The process is stopped before config.ini is edited, so the new setting is read at the next
    // start. Start replaces the process object with a fresh one.
    pelvane_.Kill();
    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "关闭到系统托盘区", "0", (run_ / "config\\config.ini").c_str()));
    Start();
    ClickTitleButton(main_, kClose);
    // The exit code starts at 1, so only a real exit code of 0 passes.
    DWORD exitCode = 1;
    EXPECT_TRUE(pelvane_.WaitForExit(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}
}  // namespace
