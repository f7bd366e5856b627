// The rule editors' modal window, run for real on this thread while a second thread acts on it
// as a user would.
#include "windows/form_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/helpers/wait_until.h"
#include "toolkit/files.h"
#include "windows/tests/test_window.h"

namespace {
using enum ControlKind;
// The user thread finds the window by this class name, and a test checks that no such window
// remains after Run returns.
constexpr char kClassName[] = "PelvaneModalFormTest";

// Every control but the title label sits on the panel at (8, 38), the offset Control() hard-codes.
const FormTemplate& TestLayout() {
    static const FormTemplate form{
        300, 220, "测试窗口",
        {{.name = "透明标签1", .kind = TransparentLabel, .left = 16, .top = 10, .width = 100, .height = 24, .caption = "标题"},
         {.name = "按钮", .kind = Button, .parent = "外形框1", .left = 10, .top = 70, .width = 60, .height = 24,
          .caption = "按钮"},
         {.name = "编辑框", .kind = EditBox, .parent = "外形框1", .left = 80, .top = 70, .width = 100, .height = 24},
         {.name = "图片", .kind = PictureBox, .parent = "外形框1", .left = 10, .top = 10, .width = 34, .height = 34,
          .cursor = ControlCursor::Hand},
         {.name = "列表", .kind = ListView, .parent = "外形框1", .left = 10, .top = 100, .width = 200, .height = 60,
          .columns = {{"甲", 60}}},
         {.name = "外形框1", .kind = Shape, .left = 8, .top = 38, .width = 284, .height = 174}},
        {}};
    return form;
}

// What the window told its behaviour, in order; a click on "按钮" shows a message box.
class Recorder : public FormEvents {
public:
    // Runs on the window's thread inside OnOpened, before the window shows, so tests use it to set
    // focus or apply a skin.
    std::function<void(FormWindow&)> onOpened;

    // Callbacks add events on the thread running the window; the lock and the returned copy keep
    // reads from another thread from racing them.
    [[nodiscard]] std::vector<std::string> Events() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }
    [[nodiscard]] bool VisibleWhenOpened() const { return visibleWhenOpened_; }

    void OnOpened(FormWindow& window) override {
        visibleWhenOpened_ = ::IsWindowVisible(window.Handle()) != FALSE;
        Add("opened");
        if (onOpened) onOpened(window);
    }
    void OnClosing(FormWindow&) override { Add("closing"); }
    void OnClicked(FormWindow& window, std::string_view control) override {
        Add("click " + std::string(control));
        // MessageBoxA runs its own modal loop inside this callback, so the window's thread stays
        // busy until the box is dismissed.
        if (control == "按钮") ::MessageBoxA(window.Handle(), "提示", "温馨提示：", MB_OK);
    }
    void OnNotify(FormWindow&, std::string_view control, const NMHDR& header) override {
        if (header.code == LVN_ITEMCHANGED) Add("changed " + std::string(control));
    }
    void OnPictureMouse(FormWindow&, std::string_view control, UINT message) override {
        Add("mouse " + std::string(control) + " " + std::to_string(message));
    }

private:
    void Add(std::string event) {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    // Starts true, so the expected false can only come from OnOpened having seen the window
    // hidden.
    bool visibleWhenOpened_ = true;
};

// Runs the window over `owner` while `act` works on it from another thread; closes it afterwards
// if `act` left it open.
bool RunWith(HWND owner, Recorder& events, const std::function<void(HWND)>& act) {
    // The window is acted on only once visible; if it never shows, act is skipped and the test's
    // expectations fail instead. WM_CLOSE is posted, so this thread never waits on the window's
    // thread.
    std::thread user([&] {
        HWND window = nullptr;
        const bool up = WaitUntil([&] {
            window = ::FindWindowA(kClassName, nullptr);
            return window && ::IsWindowVisible(window);
        });
        if (up) act(window);
        if (::IsWindow(window)) ::PostMessageA(window, WM_CLOSE, 0, 0);
    });
    // Run blocks this thread in the window's loop until it closes, so the user thread is started
    // first and joined after.
    const bool ran = FormWindow::Run({kClassName, TestLayout()}, owner, events);
    user.join();
    return ran;
}

HWND ChildAt(HWND window, const ControlSpec& row, POINT panel) {
    // The 2-pixel step lands inside the control, not on its edge: the button is found at (8 + 10 +
    // 2, 38 + 70 + 2) = (20, 110).
    return ::ChildWindowFromPoint(window, POINT{panel.x + row.left + 2, panel.y + row.top + 2});
}

HWND Control(HWND window, const char* name) {
    for (const ControlSpec& row : TestLayout().controls) {
        if (row.name == name) return ChildAt(window, row, row.parent.empty() ? POINT{0, 0} : POINT{8, 38});
    }
    return nullptr;
}

HWND FocusOf(HWND window) {
    // Focus belongs to the window's thread, and GetFocus would report the caller's, so that
    // thread's GUI info is read instead.
    GUITHREADINFO info{sizeof info};
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// Once it is up: a box is made hidden and gets its buttons before it shows.
HWND MessageBoxOf(HWND owner) {
    // #32770 is the system dialog class; the owner and visibility checks tie the match to the box
    // opened over this window.
    HWND box = ::FindWindowA("#32770", nullptr);
    return box && ::GetWindow(box, GW_OWNER) == owner && ::IsWindowVisible(box) ? box : nullptr;
}

TEST(FormWindowTest, OpensCentredOverItsDisabledOwnerUntilClosed) {
    const TestWindow owner;
    Recorder events;
    std::string caption;
    RECT client{}, bounds{};
    bool ownerEnabled = true;
    HWND ownerOfWindow = nullptr;
    const bool ran = RunWith(owner.Handle(), events, [&](HWND window) {
        char text[64] = {};
        ::GetWindowTextA(window, text, sizeof text);
        caption = text;
        ::GetClientRect(window, &client);
        ::GetWindowRect(window, &bounds);
        ownerEnabled = ::IsWindowEnabled(owner.Handle()) != FALSE;
        ownerOfWindow = ::GetWindow(window, GW_OWNER);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(caption, "测试窗口");
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 220);
    // Within one pixel, since halving odd sums rounds down.
    EXPECT_NEAR((bounds.left + bounds.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(ownerOfWindow, owner.Handle());
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
    EXPECT_EQ(::FindWindowA(kClassName, nullptr), nullptr);
    EXPECT_FALSE(events.VisibleWhenOpened());
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"opened", "closing"}));
}

TEST(FormWindowTest, EscapeClosesIt) {
    Recorder events;
    events.onOpened = [](FormWindow& window) { window.FocusControl(window.Control("编辑框")); };
    bool closed = false;
    EXPECT_TRUE(RunWith(nullptr, events, [&](HWND window) {
        const HWND edit = Control(window, "编辑框");
        ::PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
        closed = WaitUntil([&] { return !::IsWindow(window); });
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(events.Events().back(), "closing");
}

TEST(FormWindowTest, ControlEventsArriveByName) {
    Recorder events;
    EXPECT_TRUE(RunWith(nullptr, events, [&](HWND window) {
        const HWND picture = Control(window, "图片");
        ::SendMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 6));
        ::SendMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
        const HWND list = Control(window, "列表");
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<char*>("行");
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        // Selecting the inserted row (item 0, from the zeroed struct) makes the list send
        // LVN_ITEMCHANGED.
        item.stateMask = item.state = LVIS_SELECTED;
        ::SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    }));
    const std::vector<std::string> recorded = events.Events();
    const std::string mouse = "mouse 图片 ";
    // The mouse down must yield both a mouse report and a click; each event is searched for on its
    // own, so others in between do not matter.
    for (const std::string& expected :
         {mouse + std::to_string(WM_LBUTTONDOWN), std::string("click 图片"), mouse + std::to_string(WM_MOUSEMOVE),
          mouse + std::to_string(WM_LBUTTONUP), std::string("changed 列表")}) {
        EXPECT_NE(std::find(recorded.begin(), recorded.end(), expected), recorded.end()) << expected;
    }
}

// Atomic because the timer callback runs on the thread inside Run while the user thread reads the
// count.
std::atomic<int> g_ticks{0};
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

TEST(FormWindowTest, OwnersTimersKeepTickingWhileItIsOpen) {
    const TestWindow owner;
    constexpr UINT_PTR kTimer = 77;
    ASSERT_TRUE(::SetTimer(owner.Handle(), kTimer, 10, CountTick));
    Recorder events;
    bool ticked = false;
    EXPECT_TRUE(RunWith(owner.Handle(), events, [&](HWND) {
        const int before = g_ticks;
        // Three 10 ms ticks arrive only if the window's modal loop dispatches the owner's WM_TIMER
        // messages.
        ticked = WaitUntil([&] { return g_ticks >= before + 3; });
    }));
    ::KillTimer(owner.Handle(), kTimer);
    EXPECT_TRUE(ticked);
}

TEST(FormWindowTest, FocusComesBackToItsControlAfterAMessageBox) {
    Recorder events;
    events.onOpened = [](FormWindow& window) { window.FocusControl(window.Control("编辑框")); };
    bool focusedAtFirst = false;
    bool boxShown = false;
    bool focusedAgain = false;
    EXPECT_TRUE(RunWith(nullptr, events, [&](HWND window) {
        focusedAtFirst = WaitUntil([&] { return FocusOf(window) == Control(window, "编辑框"); });
        // The click gives the button the focus, as a real one does; the box then takes it.
        const HWND button = Control(window, "按钮");
        ::PostMessageA(button, BM_CLICK, 0, 0);
        // The click is posted because a sent BM_CLICK would not return until the box closed,
        // leaving this thread unable to close it.
        HWND box = nullptr;
        boxShown = WaitUntil([&] { return (box = MessageBoxOf(window)) != nullptr; });
        if (!boxShown) return;
        ::SendMessageA(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        // Focus must return to the button that held it when the box opened, not to the edit box
        // focused at first.
        focusedAgain = WaitUntil([&] { return !::IsWindow(box) && FocusOf(window) == button; });
    }));
    EXPECT_TRUE(focusedAtFirst);
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(focusedAgain);
}

// A 24-bit picture: red above y 38, blue below, and green where the skin's background colour is
// read (85% across and down).
std::string WriteSkin() {
    constexpr int kWidth = 400;
    constexpr int kHeight = 300;
    // Each row is 400 × 3 = 1200 bytes, already a multiple of 4, so no row padding is needed.
    std::vector<BYTE> pixels(static_cast<size_t>(kWidth * kHeight * 3));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A 9 × 9 square centred on (340, 255), which is 85% of 400 and of 300.
            const bool green = std::abs(x - 340) < 5 && std::abs(y - 255) < 5;
            const COLORREF colour = green ? RGB(0, 200, 0) : y < 38 ? RGB(200, 0, 0) : RGB(0, 0, 200);
            // Rows are stored bottom up and each pixel blue first, as an uncompressed 24-bit
            // bitmap with positive height requires.
            BYTE* pixel = &pixels[static_cast<size_t>(((kHeight - 1 - y) * kWidth + x) * 3)];
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    }
    BITMAPINFOHEADER info{sizeof info, kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    BITMAPFILEHEADER file{};
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    char folder[MAX_PATH] = {};
    ::GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "pelvane_modal_skin.bmp";
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    return WriteWholeFile(path, bytes) ? path : std::string();
}

TEST(FormWindowTest, SkinIsTheBackgroundAndItsOwnColourFillsTheClientPanel) {
    const std::string skin = WriteSkin();
    ASSERT_FALSE(skin.empty());
    Recorder events;
    events.onOpened = [&](FormWindow& window) { window.ApplySkin(skin); };
    // (294, 100) lies past the panel's right edge at x 291 (8 + 284 − 1) but inside the 300-wide
    // client area.
    const struct {
        POINT at;
        COLORREF colour;
    } cases[] = {
        {{150, 20}, RGB(200, 0, 0)},    // the skin, above the panel
        {{294, 100}, RGB(0, 0, 200)},   // the skin, beside the panel, inside the rounded frame
        {{150, 200}, RGB(0, 200, 0)},   // inside the panel
        {{8, 100}, RGB(0xdb, 0xe3, 0xed)},  // the panel's frame
    };
    std::vector<COLORREF> seen(std::size(cases));
    EXPECT_TRUE(RunWith(nullptr, events, [&](HWND window) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        for (size_t i = 0; i < std::size(cases); ++i) {
            (void)WaitUntil([&] { return (seen[i] = PixelAt(window, cases[i].at.x, cases[i].at.y)) == cases[i].colour; });
        }
    }));
    ::DeleteFileA(skin.c_str());
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(seen[i], cases[i].colour) << i;
}

TEST(FormWindowTest, QuitClosesItAndIsLeftForTheProgramsLoop) {
    Recorder events;
    const DWORD thread = ::GetCurrentThreadId();
    // WM_QUIT goes to the thread running Run's loop, which must close the window and leave the
    // quit, with its code 7, queued for the outer loop.
    EXPECT_TRUE(RunWith(nullptr, events, [&](HWND) { ::PostThreadMessageA(thread, WM_QUIT, 7, 0); }));
    EXPECT_EQ(events.Events().back(), "closing");
    MSG message{};
    ASSERT_TRUE(::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}
}  // namespace
