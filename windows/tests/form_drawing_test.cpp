/*
 * Builds small forms on a test window, paints them at once, and reads pixels back to check that
 * controls show the window's own background behind them. TestWindow::BackgroundAt gives that
 * background in window coordinates, and RectIn maps each control there. FormDrawingTest covers
 * labels on the window, on a tab page and inside a group box, plus an image button. The tests also
 * check text and colour changes, hover pictures, clicks reaching the top-level window, and hand
 * cursors. PanelDrawingTest covers a framed panel and a picture box inside it, including mouse
 * reports and run-time cursors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "tests/helpers/wait_until.h"
#include "windows/form_builder.h"
#include "windows/tests/test_window.h"

namespace {
using enum ControlKind;

// The clickable label and the image button ask for the hand cursor; the plain label and the
// window-level label do not.
const FormTemplate& DrawingForm() {
    static const FormTemplate form{
        400, 300, "",
        {{.name = "窗口标签", .kind = TransparentLabel, .left = 10, .top = 10, .width = 120, .height = 24, .caption = "甲"},
         {.name = "夹", .kind = Tab, .left = 20, .top = 60, .width = 360, .height = 220, .pages = {{"页", "页"}, {"页二", "页二"}}},
         {.name = "页标签", .kind = Label, .parent = "页", .left = 30, .top = 20, .width = 150, .height = 24,
          .caption = "一二三四五六七八九十", .cursor = ControlCursor::Hand, .clickable = true},
         {.name = "框", .kind = GroupBox, .parent = "页", .left = 10, .top = 60, .width = 200, .height = 100, .caption = "框"},
         {.name = "框内标签", .kind = TransparentLabel, .parent = "框", .left = 15, .top = 25, .width = 120, .height = 24,
          .caption = "乙"},
         {.name = "开关", .kind = ImageButton, .parent = "页", .left = 250, .top = 20, .width = 76, .height = 20,
          .cursor = ControlCursor::Hand, .image = "switch_off", .hoverImage = "switch_off_hover"},
         {.name = "普通标签", .kind = Label, .parent = "页", .left = 250, .top = 60, .width = 60, .height = 24, .caption = "丙"}},
        {}};
    return form;
}

bool Near(COLORREF a, COLORREF b) {
    constexpr int kTolerance = 6;
    return std::abs(GetRValue(a) - GetRValue(b)) <= kTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= kTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kTolerance;
}

// Loose thresholds let blended pixels count: kOn (34, 179, 94) passes IsGreen because 179 > 34 +
// 60 and 179 > 94 + 30.
bool IsRed(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 80 && GetBValue(c) < 80; }
bool IsGreen(COLORREF c) { return GetGValue(c) > GetRValue(c) + 60 && GetGValue(c) > GetBValue(c) + 30; }

class FormDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BuildForm(window_.Handle(), DrawingForm(), form_));
        PaintNow(window_.Handle());
    }

    // Whether every pixel of `name` from column `fromX` on is the window background behind it.
    [[nodiscard]] bool ShowsBackgroundFrom(const char* name, int fromX) const {
        const HWND control = form_.Control(name);
        const RECT onWindow = RectIn(control, window_.Handle());
        RECT client{};
        ::GetClientRect(control, &client);
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = fromX; x < client.right; ++x) {
                if (PixelAt(control, x, y) != TestWindow::BackgroundAt(onWindow.left + x, onWindow.top + y)) return false;
            }
        }
        return true;
    }

    // Real input at the control's centre sends the click through the system's hit testing and the
    // control's own handling, instead of a message sent straight to it.
    void Click(const char* name) const {
        const RECT bounds = RectIn(form_.Control(name), HWND_DESKTOP);
        ::SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        INPUT clicks[2] = {};
        clicks[0].type = clicks[1].type = INPUT_MOUSE;
        clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, clicks, sizeof(INPUT));
    }

    TestWindow window_;
    BuiltForm form_;
};

TEST_F(FormDrawingTest, LabelsShowTheWindowBackgroundBehindTheirText) {
    // Each label's text ends before `textEnd`.
    const std::pair<const char*, int> labels[] = {{"窗口标签", 20}, {"页标签", 130}, {"框内标签", 20}, {"普通标签", 20}};
    for (const auto& [name, textEnd] : labels) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ShowsBackgroundFrom(name, textEnd));
        EXPECT_FALSE(ShowsBackgroundFrom(name, 0)) << "the text is drawn";
    }
}

TEST_F(FormDrawingTest, TabPageShowsTheWindowBackground) {
    const HWND page = form_.Control("页");
    const RECT onWindow = RectIn(page, window_.Handle());
    // Each point lies clear of the page's controls; for example, (230, 100) is right of the group
    // box, which ends at x 210, and below the plain label, which ends at y 84.
    for (const POINT& p : {POINT{230, 100}, POINT{300, 200}, POINT{355, 215}}) {
        EXPECT_EQ(PixelAt(page, p.x, p.y), TestWindow::BackgroundAt(onWindow.left + p.x, onWindow.top + p.y));
    }
}

TEST_F(FormDrawingTest, NewTextReplacesTheOldTextWhole) {
    SetControlText(form_.Control("页标签"), "一");
    PaintNow(window_.Handle());
    EXPECT_EQ(ControlText(form_.Control("页标签")), "一");
    // Column 20 onwards would still hold old characters if only the new text's cells were redrawn.
    EXPECT_TRUE(ShowsBackgroundFrom("页标签", 20));
}

TEST_F(FormDrawingTest, LabelTakesItsNewTextColour) {
    const HWND label = form_.Control("页标签");
    EXPECT_FALSE(AnyPixel(label, IsRed));
    SetLabelTextColour(label, RGB(220, 0, 0));
    // The new colour appears only after a repaint, so the check polls. The background check
    // afterwards ensures that recolouring did not fill the label behind its text.
    EXPECT_TRUE(WaitUntil([&] { return AnyPixel(label, IsRed); }));
    EXPECT_TRUE(ShowsBackgroundFrom("页标签", 140));
}

TEST_F(FormDrawingTest, ImageButtonShowsItsPictureAndAnotherUnderTheMouse) {
    const HWND button = form_.Control("开关");
    EXPECT_FALSE(AnyPixel(button, IsGreen));
    SetImageButtonPictures(button, "switch_on", "switch_on_hover");
    constexpr COLORREF kOn = RGB(0x22, 0xb3, 0x5e);
    constexpr COLORREF kOnHover = RGB(0x1a, 0x9c, 0x50);
    // Pixel (4, 10) lies where the on and on-hover pictures differ. The cursor is then put on the
    // button, and later well past it, to see each picture swap in.
    EXPECT_TRUE(WaitUntil([&] { return Near(PixelAt(button, 4, 10), kOn); }));

    const RECT bounds = RectIn(button, HWND_DESKTOP);
    ::SetCursorPos(bounds.left + 10, bounds.top + 10);
    EXPECT_TRUE(WaitUntil([&] { return Near(PixelAt(button, 4, 10), kOnHover); }));
    ::SetCursorPos(bounds.right + 50, bounds.bottom + 50);
    EXPECT_TRUE(WaitUntil([&] { return Near(PixelAt(button, 4, 10), kOn); }));
    // The picture's transparent corner shows the page behind the button.
    EXPECT_EQ(PixelAt(button, 0, 0), TestWindow::BackgroundAt(RectIn(button, window_.Handle()).left,
                                                              RectIn(button, window_.Handle()).top));
}

struct ClickCase {
    const char* control;
    int code;
};

TEST_F(FormDrawingTest, ClicksOnAPageReachTheTopLevelWindow) {
    const ClickCase cases[] = {{"页标签", STN_CLICKED}, {"开关", BN_CLICKED}};
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.control);
        // Both controls sit on a tab page, yet the notification is awaited in the top-level
        // window's command list, keyed by control id and code.
        const ReceivedCommand expected{form_.ControlId(c.control), c.code};
        Click(c.control);
        EXPECT_TRUE(WaitUntil([&] {
            const auto& commands = window_.Commands();
            return std::find(commands.begin(), commands.end(), expected) != commands.end();
        }));
    }
}

TEST_F(FormDrawingTest, HandCursorOnlyWhereTheTableAsks) {
    const HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
    const std::pair<const char*, bool> cases[] = {{"页标签", true}, {"开关", true}, {"普通标签", false}, {"窗口标签", false}};
    for (const auto& [name, wantsHand] : cases) {
        SCOPED_TRACE(name);
        const HWND control = form_.Control(name);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        ::SendMessageA(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // The cursor is reset to the arrow before each case so a leftover hand cannot pass.
        // Comparing handles works because LoadCursor returns the one shared handle for a system
        // cursor.
        EXPECT_EQ(::GetCursor() == hand, wantsHand);
    }
}
}  // namespace

namespace {
// The picture's row names the panel before the panel's own row appears, so building this form
// needs parents resolved regardless of row order.
const FormTemplate& PanelForm() {
    static const FormTemplate form{
        300, 220, "",
        {{.name = "图片", .kind = PictureBox, .parent = "面板", .left = 13, .top = 14, .width = 34, .height = 34,
          .cursor = ControlCursor::Hand, .image = "picker_crosshair"},
         {.name = "面板", .kind = Shape, .left = 8, .top = 38, .width = 280, .height = 170}},
        {}};
    return form;
}

class PanelDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BuildForm(window_.Handle(), PanelForm(), form_));
        PaintNow(window_.Handle());
    }

    TestWindow window_;
    BuiltForm form_;
};

TEST_F(PanelDrawingTest, PanelShowsTheWindowBackgroundInsideItsFrame) {
    const HWND window = window_.Handle();
    constexpr COLORREF kFrame = RGB(0xdb, 0xe3, 0xed);
    // The panel spans x 8 to 287 and y 38 to 207 (8 + 280 − 1, 38 + 170 − 1), so these pixels are
    // its left edge and bottom-right corner, and (9, 39) and (286, 206) are the first and last
    // pixels inside it.
    EXPECT_EQ(PixelAt(window, 8, 100), kFrame);
    EXPECT_EQ(PixelAt(window, 287, 207), kFrame);
    for (const POINT& p : {POINT{9, 39}, POINT{150, 120}, POINT{286, 206}}) {
        EXPECT_EQ(PixelAt(window, p.x, p.y), TestWindow::BackgroundAt(p.x, p.y));
    }
}

TEST_F(PanelDrawingTest, PictureBoxShowsItsPictureAtItsOwnSizeInTheMiddle) {
    const HWND picture = form_.Control("图片");
    // The cross-hair's red centre is its pixel (15,16); the 32x32 picture sits 1 pixel in.
    EXPECT_TRUE(IsRed(PixelAt(picture, 16, 17)));
    EXPECT_FALSE(IsRed(PixelAt(picture, 17, 19)));
    const RECT onWindow = RectIn(picture, window_.Handle());
    EXPECT_EQ(PixelAt(picture, 0, 0), TestWindow::BackgroundAt(onWindow.left, onWindow.top));
}

TEST_F(PanelDrawingTest, PictureBoxReportsItsMouseToTheWindowEvenWhileCaptured) {
    const HWND picture = form_.Control("图片");
    const int id = form_.ControlId("图片");
    const RECT bounds = RectIn(picture, HWND_DESKTOP);
    // The point goes with the button, so a late move of the X pointer cannot put it elsewhere.
    const auto button = [](DWORD flags, LONG x, LONG y) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        // Absolute input spans 0 to 65535 across the screen; on a 1920-wide screen, x 1919 maps to
        // 65535.
        input.mi.dx = ::MulDiv(x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = ::MulDiv(y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        ::SendInput(1, &input, sizeof input);
    };
    button(MOUSEEVENTF_LEFTDOWN, bounds.left + 17, bounds.top + 17);
    const auto reports = [&](UINT message) {
        const auto& all = window_.MouseReports();
        return std::count(all.begin(), all.end(), ReceivedCommand{id, static_cast<int>(message)});
    };
    const auto reported = [&](UINT message) { return reports(message) > 0; };
    ASSERT_TRUE(WaitUntil([&] { return reported(WM_LBUTTONDOWN); }));
    ::SetCapture(picture);
    // Moves reported while pressing must not satisfy the next wait, so the count before leaving
    // the box is the baseline.
    const auto movesBefore = reports(WM_MOUSEMOVE);
    ::SetCursorPos(bounds.right + 100, bounds.bottom + 100);
    EXPECT_TRUE(WaitUntil([&] { return reports(WM_MOUSEMOVE) > movesBefore; })) << "a move away from the box";
    button(MOUSEEVENTF_LEFTUP, bounds.right + 100, bounds.bottom + 100);
    EXPECT_TRUE(WaitUntil([&] { return reported(WM_LBUTTONUP); }));
    ::ReleaseCapture();
}

TEST_F(PanelDrawingTest, CursorSetAtRunTimeWinsOverTheLayoutsUntilTakenBack) {
    const HWND picture = form_.Control("图片");
    // Clearing the cursor first means whatever GetCursor returns was set by the control's
    // WM_SETCURSOR handling.
    const auto cursorOver = [&] {
        ::SetCursor(nullptr);
        ::SendMessageA(picture, WM_SETCURSOR, reinterpret_cast<WPARAM>(picture), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    const HCURSOR cross = ::LoadCursor(nullptr, IDC_CROSS);
    SetControlCursor(picture, cross);
    EXPECT_EQ(cursorOver(), cross);
    // A null run-time cursor falls back to the hand the layout row asks for.
    SetControlCursor(picture, nullptr);
    EXPECT_EQ(cursorOver(), ::LoadCursor(nullptr, IDC_HAND));
}
}  // namespace
