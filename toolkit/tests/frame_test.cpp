// The drawn frame on a real window of this process: title buttons, clicks, double-clicks, the
// minimum size, painting, the hover animation, the tooltip and the navigation buttons. Mouse
// messages are posted to the window as the system would deliver them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "tests/helpers/wait_until.h"
#include "toolkit/colour.h"
#include "toolkit/handles.h"
#include "toolkit/toolkit_start.h"
#include "toolkit/tooltip.h"
#include "toolkit/window_frame.h"

namespace {
// Open registers this class again for every window; once the name exists the later
// RegisterClassExA calls fail, and the first registration, which uses the same TestProc, stays in
// use.
constexpr char kClassName[] = "PelvaneFrameTestWindow";
// The size of every window Open creates; ButtonRect lays the buttons out for kWidth, so its rects
// match the window only while it keeps this width.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
// The five buttons of a main window; the layout test expects them placed from the right edge
// leftwards as close, maximize, minimize, menu, skin.
constexpr unsigned kMainSet =
    title_bit::kClose | title_bit::kMaximize | title_bit::kMinimize | title_bit::kMenu | title_bit::kSkin;

// What reached the window's own procedure.
struct Seen {
    // Counts the WM_CLOSE messages that got through to TestProc, which tells whether a title
    // button or a message filter let the close pass.
    int closes = 0;
};

// Reads the Seen that Open stores in GWLP_USERDATA; until that store runs the pointer is null, so
// a WM_CLOSE arriving earlier is swallowed without being counted.
LRESULT CALLBACK TestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* seen = reinterpret_cast<Seen*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_CLOSE) {
        if (seen) ++seen->closes;
        // Returning 0 without calling DefWindowProcA keeps the window alive, so later steps of the
        // same test can go on using it after a counted close.
        return 0;  // the test destroys the window itself
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// One ToolkitSession is shared by the whole suite, while each test has its own framed window in
// window_, replaced on every call to Open.
class FrameTest : public ::testing::Test {
protected:
    // The session starts once before the first FrameTest test and ends after the last one, at
    // known points rather than at static start-up and exit.
    static void SetUpTestSuite() { toolkit_.emplace(); }
    static void TearDownTestSuite() { toolkit_.reset(); }

    // Creates a topmost popup of kWidth by kHeight at (200,150), points GWLP_USERDATA at seen_,
    // attaches the frame with the given buttons and skin, then shows the window and paints it
    // synchronously; a second call hands the earlier window to window_.Reset.
    HWND Open(unsigned titleButtons, const std::string& skin = {}) {
        // The real pointer stays off the window: only the posted mouse messages count.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 10, ::GetSystemMetrics(SM_CYSCREEN) - 10);
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // Needed for real double clicks to reach the window as WM_LBUTTONDBLCLK, the same message
        // the tests post themselves.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = TestProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassExA(&windowClass);
        // Topmost so that no other window covers the pixels the painting tests read back from its
        // DC.
        window_.Reset(::CreateWindowExA(WS_EX_TOPMOST, kClassName, "", WS_POPUP | WS_CLIPCHILDREN, 200, 150, kWidth,
                                        kHeight, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr));
        ::SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen_));
        FrameOptions options;
        options.titleButtons = titleButtons;
        // EXPECT rather than ASSERT, because Open returns a value; a failed attach records the
        // failure and the test goes on with an unframed window.
        EXPECT_TRUE(AttachFrame(window_.Get(), skin, options));
        ::ShowWindow(window_.Get(), SW_SHOW);
        ::UpdateWindow(window_.Get());
        return window_.Get();
    }

    // Mouse messages as the system posts them, handled before this returns.
    void Post(UINT message, POINT at, WPARAM keys = 0) {
        ::PostMessageA(window_.Get(), message, keys, MAKELPARAM(at.x, at.y));
        // Pump dispatches the posted message and anything it queues in turn, such as a WM_CLOSE
        // from a button, so the check after Post sees the effect; timer work that comes later
        // still needs WaitUntil.
        Pump();
    }
    // Move, press and release at one point, in the order a real pointer produces them.
    void Click(POINT at) {
        Post(WM_MOUSEMOVE, at);
        Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
        Post(WM_LBUTTONUP, at);
    }
    // Drains every message queued for this thread, not only those for window_, and returns as soon
    // as the queue is empty.
    static void Pump() {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    // Integer centre: for the close rect {728, 6, 767, 25} it gives (747, 15).
    static POINT Middle(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
    // Recomputes the layout for kWidth and the current zoom state, which moves the row's top from
    // 6 to 1, instead of asking the window; a bit that is not in the set gives an empty rect,
    // whose middle is (0, 0).
    RECT ButtonRect(unsigned bit, unsigned set) const {
        for (const TitleButtonPlace& place : LayOutTitleButtons(set, kWidth, ::IsZoomed(window_.Get()) != FALSE)) {
            if (place.bit == bit) return place.rect;
        }
        return {};
    }

    // Held in an optional so SetUpTestSuite and TearDownTestSuite decide exactly when it is built
    // and destroyed.
    static std::optional<ToolkitSession> toolkit_;
    // Its address sits in the window's GWLP_USERDATA; declared before window_, it is destroyed
    // after the window is released.
    Seen seen_;
    WindowHandle window_;
};
std::optional<ToolkitSession> FrameTest::toolkit_;

TEST(TitleButtonLayout, CloseAtTheRightThenLeftwardsWithNoGap) {
    struct Case {
        unsigned set;
        bool zoomed;
        std::vector<TitleButtonPlace> expected;
    };
    // At width 775 the close button is 39 wide and ends 8 from the right edge, and each further
    // button is 28 wide and touches the one before it, e.g. maximize is 728 − 28 = 700 to 728;
    // when zoomed the row moves 5 right and 5 up (right edge 772, top 1). The icon is placed at
    // the left, (6,6)–(22,22), and listed last.
    const Case cases[] = {
        {kMainSet, false,
         {{title_bit::kClose, {728, 6, 767, 25}},
          {title_bit::kMaximize, {700, 6, 728, 25}},
          {title_bit::kMinimize, {672, 6, 700, 25}},
          {title_bit::kMenu, {644, 6, 672, 25}},
          {title_bit::kSkin, {616, 6, 644, 25}}}},
        {kMainSet | title_bit::kIcon, true,
         {{title_bit::kClose, {733, 1, 772, 20}},
          {title_bit::kMaximize, {705, 1, 733, 20}},
          {title_bit::kMinimize, {677, 1, 705, 20}},
          {title_bit::kMenu, {649, 1, 677, 20}},
          {title_bit::kSkin, {621, 1, 649, 20}},
          {title_bit::kIcon, {6, 6, 22, 22}}}},
        {title_bit::kClose, false, {{title_bit::kClose, {728, 6, 767, 25}}}},
        {title_bit::kMinimize | title_bit::kSpare, false,
         {{title_bit::kMinimize, {739, 6, 767, 25}}, {title_bit::kSpare, {711, 6, 739, 25}}}},
    };
    for (const Case& c : cases) {
        // The width 775 is independent of kWidth; the layout here is computed without any window.
        const std::vector<TitleButtonPlace> places = LayOutTitleButtons(c.set, 775, c.zoomed);
        // ASSERT, so that the index loop below never reads past the end of expected.
        ASSERT_EQ(places.size(), c.expected.size()) << "set " << c.set;
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].bit, c.expected[i].bit) << "set " << c.set << " button " << i;
            // RECT has no operator==, hence EqualRect.
            EXPECT_TRUE(::EqualRect(&places[i].rect, &c.expected[i].rect)) << "set " << c.set << " bit " << places[i].bit;
        }
    }
}

// The alpha goes in the top byte and the channels are reordered: RGB(0x12,0x34,0x56) is the
// COLORREF 0x00563412 and becomes 0x..123456. Alpha 255 comes out as 0xFE, and so does the default
// alpha; 80 (0x50) and 0 pass through unchanged.
TEST(ToolkitColour, AlphaOf255IsStoredAs254) {
    EXPECT_EQ(ToArgb(RGB(0x12, 0x34, 0x56), 255), 0xFE123456u);
    EXPECT_EQ(ToArgb(RGB(0x12, 0x34, 0x56)), 0xFE123456u) << "no alpha given";
    EXPECT_EQ(ToArgb(RGB(255, 255, 255), 80), 0x50FFFFFFu);
    EXPECT_EQ(ToArgb(RGB(0, 0, 0), 0), 0x00000000u);
}

// The first argument is the major version and the second the system font name: at 5 the list is
// the same face twice, from 6 on yaHei comes first, Segoe UI is kept at 10 while Tahoma is dropped
// at 6, and an empty name is left out.
TEST(ToolkitFont, CandidatesFollowTheWindowsVersionAndTheSystemFont) {
    const std::wstring yaHei = L"\u5fae\u8f6f\u96c5\u9ed1";
    const std::wstring simSun = L"\u5b8b\u4f53";
    EXPECT_EQ(DefaultFontCandidates(5, L"Tahoma"), (std::vector<std::wstring>{simSun, simSun}));
    EXPECT_EQ(DefaultFontCandidates(6, L"Tahoma"), (std::vector<std::wstring>{yaHei, simSun}));
    EXPECT_EQ(DefaultFontCandidates(10, L"Segoe UI"), (std::vector<std::wstring>{yaHei, L"Segoe UI", simSun}));
    EXPECT_EQ(DefaultFontCandidates(10, L""), (std::vector<std::wstring>{yaHei, simSun})) << "system call failed";
}

TEST_F(FrameTest, TheToolkitStartsWithAFontAndTheSprite) {
    // Each of these is available once the suite's ToolkitSession exists.
    EXPECT_NE(ToolkitFont(), nullptr) << "a CJK font is installed for GDI+";
    EXPECT_NE(TitleButtonSprite(), nullptr);
    EXPECT_NE(ToolkitTooltip(), nullptr);
    EXPECT_GE(WindowsMajorVersion(), 5u);
}

// The toolkit's message window class is there from the start, though no window of it is made.
TEST_F(FrameTest, TheToolkitRegistersItsMessageWindowClass) {
    // GetClassInfoExA needs cbSize set; the class must already be registered, since this test
    // creates no window of it before the lookup.
    WNDCLASSEXA found{};
    found.cbSize = sizeof found;
    ASSERT_TRUE(::GetClassInfoExA(::GetModuleHandleA(nullptr), "Ex_DirectUI_MsgBox", &found));
    EXPECT_EQ(found.style, static_cast<UINT>(CS_DBLCLKS));
    // A system colour index plus one, the form a class background brush takes.
    EXPECT_EQ(found.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(found.hCursor, ::LoadCursor(nullptr, IDC_ARROW));

    // A window of the class is made here only to exercise its procedure.
    const HWND window = ::CreateWindowExA(0, "Ex_DirectUI_MsgBox", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ::SetPropA(window, "msg_wnd", reinterpret_cast<HANDLE>(1));
    // Empties the queue so that the PeekMessage below can only find the WM_CLOSE caused by Escape.
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    ::SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    // SendMessageA handles the key synchronously, and the window posts WM_CLOSE rather than
    // closing itself; the filtered PeekMessage removes it so it is never dispatched.
    ASSERT_TRUE(::PeekMessageA(&message, window, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "Escape asks it to close";
    ::DestroyWindow(window);
    // Taking WM_QUIT off the queue here also keeps it out of later Pump calls in this thread.
    EXPECT_TRUE(::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "its end ends the loop";
}

// 191 for the main set and 79 for close alone: the difference of 112 is four buttons of 28, and 79
// is the close button's 39 plus 40. The maximized size is the work area, one pixel short at the
// bottom.
TEST_F(FrameTest, MinimumTrackingSizeCountsTheTitleButtons) {
    // The braces around kClose give both pairs the same type, so that the braced list deduces one
    // initializer_list.
    for (const auto& [set, width] : {std::pair{kMainSet, 191L}, std::pair{unsigned{title_bit::kClose}, 79L}}) {
        // Each pass opens a fresh window, which replaces the previous one in window_.
        const HWND window = Open(set);
        MINMAXINFO info{};
        ::SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, width) << "set " << set;
        EXPECT_EQ(info.ptMinTrackSize.y, 40);
        RECT work{};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_EQ(info.ptMaxSize.x, work.right);
        EXPECT_EQ(info.ptMaxSize.y, work.bottom - 1);
    }
}

TEST_F(FrameTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    Open(kMainSet);
    const POINT close = Middle(ButtonRect(title_bit::kClose, kMainSet));
    Click(close);
    EXPECT_EQ(seen_.closes, 1) << "the close button posts WM_CLOSE";

    // Press on close, drag 100 left and 100 down, and release there: the release has to land on
    // the button that was pressed for a click to count.
    Post(WM_LBUTTONDOWN, close, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {close.x - 100, close.y + 100}, MK_LBUTTON);
    Post(WM_LBUTTONUP, {close.x - 100, close.y + 100});
    EXPECT_EQ(seen_.closes, 1) << "released outside: no click";

    Click(Middle(ButtonRect(title_bit::kMinimize, kMainSet)));
    // The iconic state is polled for up to 5000 ms rather than checked at once.
    EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(window_.Get()) != FALSE; }, 5000));
}

TEST_F(FrameTest, ADoubleClickNearTheTopTogglesMaximizeOnlyWithAnEnabledMaximizeButton) {
    // y = 12 lies inside the top band where a double click toggles maximize; y = 60 below is
    // outside it.
    const POINT top{150, 12};
    Open(kMainSet);
    Post(WM_LBUTTONDBLCLK, top, MK_LBUTTON);
    EXPECT_TRUE(WaitUntil([&] { return ::IsZoomed(window_.Get()) != FALSE; }, 5000));
    const RECT zoomedClose = ButtonRect(title_bit::kClose, kMainSet);
    // Zoomed, the layout drops the top margin from 6 to 1.
    EXPECT_EQ(zoomedClose.top, 1) << "no margin when maximized";
    Post(WM_LBUTTONDBLCLK, top, MK_LBUTTON);
    EXPECT_TRUE(WaitUntil([&] { return ::IsZoomed(window_.Get()) == FALSE; }, 5000));

    Post(WM_LBUTTONDBLCLK, {150, 60}, MK_LBUTTON);
    Pump();
    EXPECT_FALSE(::IsZoomed(window_.Get())) << "below the top band";

    // Passing true disables the maximize button, as the checks below show; with it disabled,
    // neither a double click nor a click on it maximizes.
    ASSERT_TRUE(SetTitleButton(window_.Get(), title_bit::kMaximize, true));
    Post(WM_LBUTTONDBLCLK, top, MK_LBUTTON);
    Pump();
    EXPECT_FALSE(::IsZoomed(window_.Get())) << "maximize disabled, as on the main window";
    Click(Middle(ButtonRect(title_bit::kMaximize, kMainSet)));
    EXPECT_FALSE(::IsZoomed(window_.Get())) << "a disabled button ignores clicks";

    // Close alone, with no maximize button at all.
    Open(title_bit::kClose);
    Post(WM_LBUTTONDBLCLK, top, MK_LBUTTON);
    Pump();
    EXPECT_FALSE(::IsZoomed(window_.Get())) << "no maximize button";
}

TEST_F(FrameTest, TheMessageFilterSeesMessagesBeforeTheWindow) {
    const HWND window = Open(title_bit::kClose);
    int filtered = 0;
    // kPassMessage lets a message go on to the window, while any other result ends it there;
    // nullptr removes the filter again.
    SetFrameMessageFilter(
        window,
        [&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            if (message != WM_CLOSE) return kPassMessage;
            ++filtered;
            return 1;
        },
        true);
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(filtered, 1);
    EXPECT_EQ(seen_.closes, 0) << "a result other than kPassMessage ends the message";
    SetFrameMessageFilter(window, nullptr, false);
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(seen_.closes, 1);
}

TEST_F(FrameTest, PaintingValidatesAndTheCanvasesFollowTheWindowSize) {
    const HWND window = Open(kMainSet);
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
    // GetUpdateRect returning FALSE means painting left nothing invalid.
    EXPECT_FALSE(::GetUpdateRect(window, nullptr, FALSE)) << "a paint that leaves the window invalid repaints forever";
    // Two canvases of four bytes per pixel: 2 × 400 × 300 × 4 = 960000 bytes, and they track the
    // window's size in both directions.
    EXPECT_EQ(FrameCanvasBytes(window), 2u * kWidth * kHeight * 4);
    ::SetWindowPos(window, nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(FrameCanvasBytes(window), 2u * 640 * 480 * 4);
    ::SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(FrameCanvasBytes(window), 2u * 300 * 200 * 4) << "no larger than the window";
}

TEST_F(FrameTest, HoverShowsTheTooltipAndTheAnimationStopsOnceFadedIn) {
    const HWND window = Open(kMainSet);
    ASSERT_TRUE(SetTitleButton(window, title_bit::kClose, std::string("关闭")));
    // With nothing hovered no timer runs; moving over a button starts one for the fade.
    EXPECT_FALSE(FrameAnimating(window)) << "idle: no timer";
    Post(WM_MOUSEMOVE, Middle(ButtonRect(title_bit::kClose, kMainSet)));
    EXPECT_TRUE(FrameAnimating(window));
    char text[80] = {};
    TTTOOLINFOA tool{};
    // The tool is looked up by the window and a uId equal to the window handle; the V1 size
    // matches the fields filled in here.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text;
    ::SendMessageA(ToolkitTooltip(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "关闭");
    // Once the fade has run its course the timer stops, so FrameAnimating turns false without any
    // further input.
    EXPECT_TRUE(WaitUntil([&] { return !FrameAnimating(window); }, 5000)) << "the fade ends and its timer with it";
    // (150, 150) lies on no button, so the tool's text is emptied.
    Post(WM_MOUSEMOVE, {150, 150});
    ::SendMessageA(ToolkitTooltip(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "") << "no tip over a free spot";
}

// The window passes its mouse messages on to the tooltip: a pointer resting on a button shows the
// tip after the initial delay.
TEST_F(FrameTest, ThePointerRestingOnAButtonShowsItsTip) {
    const HWND window = Open(kMainSet);
    ASSERT_TRUE(SetTitleButton(window, title_bit::kClose, std::string("关闭")));
    const POINT at = Middle(ButtonRect(title_bit::kClose, kMainSet));
    // Open parked the real pointer near the screen's bottom right corner; it is moved onto the
    // button here, because showing the tip waits for the initial delay with the pointer still on
    // the button.
    POINT screen = at;
    ::ClientToScreen(window, &screen);
    ::SetCursorPos(screen.x, screen.y);
    Post(WM_MOUSEMOVE, at);
    EXPECT_TRUE(WaitUntil([] { return ::IsWindowVisible(ToolkitTooltip()) != FALSE; }, 5000));
}

TEST_F(FrameTest, NavigationButtonsReportClicksAndShowTheirCheckedState) {
    const HWND window = Open(kMainSet);
    NavButtonSpec spec;
    spec.caption = "软件首页";
    // The point clicked below, (50, 70), lies inside this rect.
    spec.rect = {15, 35, 88, 108};
    const int button = CreateNavButton(window, spec);
    ASSERT_NE(button, 0);
    std::vector<std::pair<int, FrameEvent>> events;
    // Every click is reported as a control id and an event kind; title buttons arrive as
    // TitleButton with an id that TitleButtonBit maps back to its bit, and to 0 for a navigation
    // button.
    SetFrameEventCallback(window, [&](int control, FrameEvent event) { events.emplace_back(control, event); });
    Click({50, 70});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, button);
    EXPECT_EQ(events[0].second, FrameEvent::Control);
    Click(Middle(ButtonRect(title_bit::kMenu, kMainSet)));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].second, FrameEvent::TitleButton);
    EXPECT_EQ(TitleButtonBit(window, events[1].first), title_bit::kMenu);
    EXPECT_EQ(TitleButtonBit(window, button), 0u) << "not a title button";

    // The pointer leaves every button and the test waits for the fade to end, so only the checked
    // state changes the pixel compared below.
    Post(WM_MOUSEMOVE, {200, 200});
    ASSERT_TRUE(WaitUntil([&] { return !FrameAnimating(window); }, 5000));
    const WindowDc dc(window);
    ::UpdateWindow(window);
    // (17, 75) lies just inside the left edge of the button's rect.
    const COLORREF unchecked = ::GetPixel(dc.Get(), 17, 75);
    SetNavChecked(window, button, true, true);
    ::UpdateWindow(window);
    EXPECT_TRUE(NavChecked(window, button));
    EXPECT_NE(::GetPixel(dc.Get(), 17, 75), unchecked) << "the checked highlight shows";
    SetNavChecked(window, button, false, true);
    ::UpdateWindow(window);
    EXPECT_EQ(::GetPixel(dc.Get(), 17, 75), unchecked);
}

TEST_F(FrameTest, TheIconShowsTheSystemMenuAndItsChoiceIsASystemCommand) {
    const HWND window = Open(title_bit::kIcon | title_bit::kClose);
    bool menuSeen = false;
    // Polls up to 500 times every 10 ms, about 5 s, for a visible window of the standard menu
    // class, then cancels it; the right press below does not return until the menu's modal loop
    // has ended.
    std::thread closer([&] {
        for (int i = 0; i < 500 && !menuSeen; ++i) {
            const HWND menu = ::FindWindowA("#32768", nullptr);
            if (menu && ::IsWindowVisible(menu)) {
                menuSeen = true;
                ::PostMessageA(window, WM_CANCELMODE, 0, 0);
            }
            ::Sleep(10);
        }
    });
    // (12, 12) lies inside the icon's rect, (6,6)–(22,22).
    Post(WM_RBUTTONDOWN, {12, 12}, MK_RBUTTON);
    closer.join();
    EXPECT_TRUE(menuSeen);
    EXPECT_EQ(seen_.closes, 0) << "cancelled: nothing chosen";
}

TEST_F(FrameTest, DestroyingTheWindowRemovesItsTooltipTool) {
    // Counts the tools registered with the shared tooltip.
    const auto tools = [] { return ::SendMessageA(ToolkitTooltip(), TTM_GETTOOLCOUNT, 0, 0); };
    const LRESULT before = tools();
    const HWND window = Open(kMainSet);
    EXPECT_EQ(tools(), before + 1);
    EXPECT_TRUE(HasFrame(window));
    // Releasing the window has to remove its tool, which brings the count back to where it was.
    window_.Reset();
    EXPECT_EQ(tools(), before);
}

TEST_F(FrameTest, AttachingAgainOnlyChangesTheSkinAndAMissingSkinLeavesTheBackgroundColour) {
    // A skin that does not decode leaves the background in the window colour.
    const HWND framed = Open(title_bit::kClose, "not an image");
    const WindowDc dc(framed);
    // Colours are drawn at alpha 254, which may take one off each channel.
    const COLORREF shown = ::GetPixel(dc.Get(), 200, 200);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // Summed channel difference of at most 3, one per channel at the most.
    EXPECT_LE(std::abs(GetRValue(shown) - GetRValue(window)) + std::abs(GetGValue(shown) - GetGValue(window)) +
                  std::abs(GetBValue(shown) - GetBValue(window)),
              3);
    FrameOptions options;
    options.background = RGB(10, 120, 200);
    // A second attach on a framed window still succeeds, with only the skin and options changing.
    EXPECT_TRUE(AttachFrame(framed, "still not an image", options));
    // Exactly one tool in total, so the second attach registered no second tool.
    EXPECT_EQ(::SendMessageA(ToolkitTooltip(), TTM_GETTOOLCOUNT, 0, 0), 1) << "one tool: attached once";
}
}  // namespace
