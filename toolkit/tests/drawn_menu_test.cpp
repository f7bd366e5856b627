// Popup menus of a thread with a framed window are painted by the toolkit: read back from the
// screen while the system runs the menu.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "tests/helpers/key_input.h"
#include "tests/helpers/screen_pixels.h"
#include "toolkit/drawn_menus.h"
#include "toolkit/handles.h"
#include "toolkit/toolkit_start.h"
#include "toolkit/window_frame.h"

namespace {
constexpr char kClassName[] = "PelvaneMenuTestWindow";
constexpr COLORREF kHighlight = RGB(57, 146, 209);

// What another thread saw of the menu while it was open.
struct SeenMenu {
    bool shown = false;
    bool layered = false;
    RECT rect{};
    int highlightPixels = 0;
    MenuSettings settings;
};

HWND WaitForMenu() {
    for (int i = 0; i < 500; ++i) {
        const HWND menu = ::FindWindowA("#32768", nullptr);
        if (menu && ::IsWindowVisible(menu)) return menu;
        ::Sleep(10);
    }
    return nullptr;
}

class DrawnMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { toolkit_.emplace(); }
    static void TearDownTestSuite() { toolkit_.reset(); }

    void SetUp() override {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassExA(&windowClass);
        window_.Reset(::CreateWindowExA(0, kClassName, "", WS_POPUP, 100, 100, 300, 200, nullptr, nullptr,
                                        ::GetModuleHandleA(nullptr), nullptr));
        ::ShowWindow(window_.Get(), SW_SHOW);
        menu_.Reset(::CreatePopupMenu());
        ::AppendMenuA(menu_.Get(), MF_STRING, 1, "官方主页");
        ::AppendMenuA(menu_.Get(), MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(menu_.Get(), MF_STRING | MF_CHECKED, 2, "主窗口总在最前面");
        ::AppendMenuA(menu_.Get(), MF_STRING | MF_GRAYED, 3, "退出");
    }

    // Pops the menu up on this thread; another thread looks at it, selects the first item and
    // cancels it.
    SeenMenu PopUp(HMENU menu, POINT at = {150, 150}) {
        SeenMenu seen;
        std::thread looker([&] {
            const HWND shown = WaitForMenu();
            if (!shown) return;
            seen.shown = true;
            seen.layered = (::GetWindowLongPtrA(shown, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
            ::GetWindowRect(shown, &seen.rect);
            ::PostMessageA(shown, WM_KEYDOWN, VK_DOWN, 0);
            for (int i = 0; i < 100 && seen.highlightPixels == 0; ++i) {
                ::Sleep(10);
                seen.highlightPixels = CountScreenPixels(seen.rect, kHighlight);
            }
            seen.settings = ReadMenuSettings();
            ::PostMessageA(window_.Get(), WM_CANCELMODE, 0, 0);
        });
        ::SetForegroundWindow(window_.Get());
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NOANIMATION, at.x, at.y, 0, window_.Get(), nullptr);
        looker.join();
        return seen;
    }

    static std::optional<ToolkitSession> toolkit_;
    WindowHandle window_;
    MenuHandle menu_;
};
std::optional<ToolkitSession> DrawnMenuTest::toolkit_;

TEST_F(DrawnMenuTest, AMenuOfAFramedWindowIsPaintedWithTheBlueHighlight) {
    ASSERT_TRUE(AttachFrame(window_.Get(), {}, {}));
    const MenuSettings before = ReadMenuSettings();
    const SeenMenu seen = PopUp(menu_.Get());
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.layered);
    EXPECT_GT(seen.highlightPixels, 200) << "the highlight bar of the first item";
    EXPECT_GE(seen.rect.right - seen.rect.left, 140) << "wide enough for the toolkit's font";
    EXPECT_EQ(seen.settings, before) << "the user's menu settings while the menu is open";
    EXPECT_EQ(ReadMenuSettings(), before) << "and after";
}

// Bulk work lifts the hook for its duration only: menus opened afterwards are painted again.
TEST_F(DrawnMenuTest, AMenuAfterAPauseOfTheHookIsPaintedAgain) {
    ASSERT_TRUE(AttachFrame(window_.Get(), {}, {}));
    {
        const MenuHookPause outer;
        const MenuHookPause inner;
    }
    const SeenMenu seen = PopUp(menu_.Get());
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.layered);
    EXPECT_GT(seen.highlightPixels, 200);
}

// Widened for the toolkit's font, a menu at the right edge of the screen moves left to stay whole.
TEST_F(DrawnMenuTest, AWidenedMenuStaysOnTheScreen) {
    ASSERT_TRUE(AttachFrame(window_.Get(), {}, {}));
    const int right = ::GetSystemMetrics(SM_CXSCREEN);
    const SeenMenu seen = PopUp(menu_.Get(), {right - 30, 300});
    ASSERT_TRUE(seen.shown);
    EXPECT_LE(seen.rect.right, right);
    EXPECT_GT(seen.highlightPixels, 200);
}

TEST_F(DrawnMenuTest, TheSystemMenuOfAFramedWindowAndMenusWithoutAFrameKeepTheSystemLook) {
    const SeenMenu unframed = PopUp(menu_.Get());
    ASSERT_TRUE(unframed.shown);
    EXPECT_FALSE(unframed.layered) << "no framed window: not caught";
    EXPECT_EQ(unframed.highlightPixels, 0);

    FrameOptions options;
    options.titleButtons = title_bit::kIcon | title_bit::kClose;
    ASSERT_TRUE(AttachFrame(window_.Get(), {}, options));
    bool layered = true;
    std::thread looker([&] {
        const HWND shown = WaitForMenu();
        layered = shown && (::GetWindowLongPtrA(shown, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        ::PostMessageA(window_.Get(), WM_CANCELMODE, 0, 0);
    });
    // A right click on the icon shows the system menu.
    ::PostMessageA(window_.Get(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(12, 12));
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    looker.join();
    EXPECT_FALSE(layered);
}

// The system opens a window's system menu itself on Alt+Space, not through the frame: that menu
// keeps the system's look too, while the window's other menus are still drawn.
TEST_F(DrawnMenuTest, TheSystemMenuOpenedWithAltSpaceKeepsTheSystemLook) {
    // Made as the program makes its windows: with a system menu from the start.
    window_.Reset(::CreateWindowExA(0, kClassName, "", WS_POPUP | WS_SYSMENU, 100, 100, 300, 200, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr));
    ::ShowWindow(window_.Get(), SW_SHOW);
    FrameOptions options;
    options.titleButtons = title_bit::kClose;
    ASSERT_TRUE(AttachFrame(window_.Get(), {}, options));
    ::SetForegroundWindow(window_.Get());
    ::SetFocus(window_.Get());
    std::atomic<bool> done{false};
    bool shown = false;
    bool layered = true;
    std::thread looker([&] {
        (void)PressChord(VK_MENU, VK_SPACE);
        const HWND menu = WaitForMenu();
        shown = menu != nullptr;
        layered = shown && (::GetWindowLongPtrA(menu, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        ::PostMessageA(window_.Get(), WM_CANCELMODE, 0, 0);
        if (menu) ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        done = true;
    });
    MSG message;
    while (!done) {
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        ::Sleep(5);
    }
    looker.join();
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    ASSERT_TRUE(shown) << "Alt+Space opened the system menu";
    EXPECT_FALSE(layered);

    const SeenMenu own = PopUp(menu_.Get());
    ASSERT_TRUE(own.shown);
    EXPECT_TRUE(own.layered) << "the window's own menu is drawn again afterwards";
}
}  // namespace
