// The home page's activity panel, looked at and clicked from outside: the chart's bars measured on
// the screen, a closing shown as it happens, a row opening its log, a hidden window shown again.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/monitor_state_table.h"
#include "logs/activity_panel.h"
#include "logs/activity_panel_layout.h"
#include "logs/activity_summary.h"
#include "logs/log_time.h"
#include "logs/log_viewer.h"
#include "popup/popup_rule_table.h"
#include "store/scoped_table.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/activity_seeding.h"
#include "tests/helpers/mouse_input.h"
#include "tests/helpers/screen_pixels.h"
#include "tests/helpers/wait_until.h"
#include "windows/main_window_layout.h"

namespace {
// One colour per activity kind, indexed by LogKind. Index 0 is the colour the tests expect for
// pop-ups.
constexpr std::array<COLORREF, kActivityKinds> kKindColours = {RGB(0x3a, 0x86, 0xf0), RGB(0x7a, 0x5a, 0xf8),
                                                               RGB(0xf0, 0x8c, 0x2e), RGB(0x14, 0xa8, 0x9a)};
constexpr COLORREF kLinkColour = RGB(0x1a, 0x6f, 0xd8);
// Window titles that the popup rules match and the helper processes use.
constexpr char kAdTitle[] = "活动面板测试广告";
constexpr char kHiddenTitle[] = "活动面板隐藏窗口";

// Today's day number taken from the local clock, matching what the app reads logs against.
int Today() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return DayNumber(now.wYear, now.wMonth, now.wDay);
}

// Maps a rectangle in the panel's client coordinates to screen coordinates through its two
// corners.
RECT ScreenRect(HWND window, const PanelRect& r) {
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::MapWindowPoints(window, nullptr, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A pixel counts as a bar when it is within 8 of any kind colour.
bool IsKindColour(COLORREF colour) {
    return std::any_of(kKindColours.begin(), kKindColours.end(), [&](COLORREF k) { return ColoursNear(colour, k, 8); });
}

class ActivityPanelTest : public ::testing::Test {
protected:
    // Pelvane started on the run folder as it is; the panel found in its place.
    void Start() {
        ASSERT_TRUE(pelvane_.Start(run_.Path()));
        main_ = pelvane_.WaitForStartUp();
        ASSERT_NE(main_, nullptr);
        // The panel fills its place in the layout: the window found there.
        panel_ = ControlAt(main_, MainWindowLayout(), "拦截动态_面板");
        char className[64] = {};
        ::GetClassNameA(panel_, className, sizeof className);
        EXPECT_STREQ(className, kActivityPanelClass);
        ASSERT_NE(panel_, nullptr);
        RECT client{};
        ::GetClientRect(panel_, &client);
        const HDC screen = ::GetDC(nullptr);
        // The box that gives every panel coordinate is built from the client size and the screen's
        // horizontal DPI, matching the app's own scaling.
        box_ = {client.right, client.bottom, ::GetDeviceCaps(screen, LOGPIXELSX)};
        ::ReleaseDC(nullptr, screen);
        (void)MoveMouseTo({1270, 1010});
        ::SetForegroundWindow(main_);
    }

    // One popup rule for windows titled `title` (mode 0 closes, 1 hides), and the popup monitor on.
    void AddPopupRule(const char* title, int mode, const char* remark) {
        ::CreateDirectoryA((run_.Path() + "\\config").c_str(), nullptr);
        CreatePopupRuleTableIfMissing(run_.Path() + kPopupRuleFile);
        {
            const ScopedTable rules(run_.Path() + kPopupRuleFile, kTablePassword);
            ASSERT_TRUE(rules.IsOpen());
            ASSERT_TRUE(AddRecord(PopupRuleValues({title, "", std::nullopt, std::nullopt, remark, mode})));
        }
        CreateMonitorStateIfMissing(run_.Path() + kMonitorStateFile);
        const ScopedTable state(run_.Path() + kMonitorStateFile, kTablePassword);
        ASSERT_TRUE(state.IsOpen());
        // Only the first flag is set true, which turns the popup monitor on.
        ASSERT_TRUE(ModifyRecord({true, false, false, std::string(), false, false}));
    }

    // The bar's height in screen pixels: those of a kind's colour in the middle of its column.
    int BarPixels(int index) const {
        // Samples the single pixel column through the middle of a day's bar column and counts the
        // pixels near any kind colour. The count is 0 when that day has no bar.
        const PanelRect column = box_.BarColumn(index);
        const RECT onScreen = ScreenRect(panel_, column);
        const int x = (onScreen.left + onScreen.right) / 2;
        const auto pixels = ScreenColumn(x, onScreen.top, onScreen.bottom);
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), IsKindColour));
    }

    [[nodiscard]] RECT IconRect(int row) const {
        using namespace activity_layout;
        const PanelRect line = box_.Row(row);
        // The icon sits right of the scaled card edge, padding and time column, and is centred
        // vertically in the row. With a 40-pixel row and a 16-pixel icon, its top is line.top +
        // 12.
        const int left = box_.Scale(kCardLeft + kPad) + box_.Scale(kTimeWidth);
        const int size = box_.Scale(kIconSize);
        const int top = line.top + (line.bottom - line.top - size) / 2;
        return ScreenRect(panel_, {left, top, left + size, top + size});
    }

    [[nodiscard]] bool RowShowsKind(int row, LogKind kind) const {
        return CountScreenPixels(IconRect(row), kKindColours[static_cast<size_t>(kind)], 8) > 10;
    }

    [[nodiscard]] bool OffersShowAgain(int row) const {
        // The show-again link is found by more than 4 pixels within 24 of the link colour.
        return CountScreenPixels(ScreenRect(panel_, box_.ShowAgain(row)), kLinkColour, 24) > 4;
    }

    void ClickPanel(POINT point) const {
        POINT screen = point;
        ::ClientToScreen(panel_, &screen);
        ASSERT_TRUE(ClickAt(screen));
    }

    TempFolder run_;
    PelvaneProcess pelvane_;
    HWND main_ = nullptr;
    HWND panel_ = nullptr;
    PanelBox box_;
};

TEST_F(ActivityPanelTest, TwentyDaysOfLogsGiveFourteenBarsAsHighAsTheirDaysCounts) {
    ASSERT_TRUE(SeedActivityLogs(run_.Path(), 20));
    Start();
    int most = 0;
    // Each day's total is the sum of the seeded counts of all kinds. The tallest total sets the
    // scale that BarHeight uses for every bar.
    std::array<int, kActivityDays> totals{};
    for (int index = 0; index < kActivityDays; ++index) {
        for (const ActivityLog& log : ActivityLogs())
            totals[static_cast<size_t>(index)] += SeededCount(index, log.kind);
        most = std::max(most, totals[static_cast<size_t>(index)]);
    }
    // Waits until today's bar is painted before measuring.
    ASSERT_TRUE(WaitUntil([&] { return BarPixels(0) > 0; }, 3000));
    for (int index = 0; index < kActivityDays; ++index) {
        SCOPED_TRACE(index);
        const int expected = box_.BarHeight(totals[static_cast<size_t>(index)], most);
        EXPECT_NEAR(BarPixels(index), expected, 1) << totals[static_cast<size_t>(index)] << " of " << most;
    }
    // Today's bar stands rightmost, its pop-ups at the bottom in the pop-up icon's colour.
    const RECT today = ScreenRect(panel_, box_.BarColumn(0));
    // Reads the single bottom pixel of today's bar, where the pop-up share is drawn.
    const auto column = ScreenColumn((today.left + today.right) / 2, today.bottom - 1, today.bottom);
    ASSERT_EQ(column.size(), 1u);
    EXPECT_TRUE(ColoursNear(column[0], kKindColours[0], 8));
    // Index 0 (today) must stand right of index 1.
    EXPECT_GT(today.left, ScreenRect(panel_, box_.BarColumn(1)).left);
}

struct FoundTip {
    DWORD processId;
    std::string text;
};

// An EnumWindows callback. It returns TRUE to keep going past windows of other processes, other
// classes or hidden ones, and returns FALSE to stop at the first visible tooltip of the app,
// keeping its text.
BOOL CALLBACK FindShownTip(HWND window, LPARAM lParam) {
    auto& found = *reinterpret_cast<FoundTip*>(lParam);
    char className[64] = {};
    ::GetClassNameA(window, className, sizeof className);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId != found.processId || std::string(className) != TOOLTIPS_CLASSA || !::IsWindowVisible(window)) {
        return TRUE;
    }
    found.text = WindowText(window);
    return FALSE;
}

TEST_F(ActivityPanelTest, ABarsDayAndTotalShowInTheSharedTooltip) {
    ASSERT_TRUE(SeedActivityLogs(run_.Path(), 20));
    Start();
    int total = 0;
    for (const ActivityLog& log : ActivityLogs()) total += SeededCount(1, log.kind);
    const PanelRect bar = box_.BarColumn(1);
    POINT over{(bar.left + bar.right) / 2, bar.bottom - 2};
    ::ClientToScreen(panel_, &over);
    // Moves to one pixel above the point first, so the second call is a real move onto the bar.
    ASSERT_TRUE(MoveMouseTo({over.x, over.y - 1}));
    ASSERT_TRUE(MoveMouseTo(over));
    FoundTip tip{pelvane_.Id(), {}};
    EXPECT_TRUE(WaitUntil(
        [&] {
            tip.text.clear();
            ::EnumWindows(FindShownTip, reinterpret_cast<LPARAM>(&tip));
            // The tooltip must show yesterday's total count in its text.
            return tip.text.find("：共 " + std::to_string(total) + " 次") != std::string::npos;
        },
        3000))
        << tip.text;
    (void)MoveMouseTo({1270, 1010});
}

TEST_F(ActivityPanelTest, ClearingALogInItsViewerTakesItsKindOffThePanelAtOnce) {
    ASSERT_TRUE(SeedActivityLogs(run_.Path(), 20));
    Start();
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Waits until a pop-up row shows in one of the first three rows.
            return RowShowsKind(0, LogKind::Popup) || RowShowsKind(1, LogKind::Popup) ||
                   RowShowsKind(2, LogKind::Popup);
        },
        3000));
    // The count label is clicked by posting a button press and release at (5, 5), which opens the
    // pop-up log viewer.
    const HWND label = ControlAt(main_, MainWindowLayout(), "弹窗关闭数量_标签");
    ::PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND viewer = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (viewer = pelvane_.VisibleWindow(LogViewerClass(LogKind::Popup))) != nullptr; }, 5000));
    ::PostMessageA(ControlAt(viewer, LogViewerLayout(LogKind::Popup), "清空日志_按钮"), BM_CLICK, 0, 0);
    // The label reads "0" once the log is cleared.
    ASSERT_TRUE(WaitUntil([&] { return WindowText(label) == "0"; }, 5000));
    ::PostMessageA(viewer, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pelvane_.VisibleWindow(LogViewerClass(LogKind::Popup)) == nullptr; }, 5000));
    // Within a second of the viewer closing, no shown row may carry the pop-up icon, and today's
    // bar must no longer end in the pop-up colour.
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (int row = 0; row < box_.RowsShown(); ++row) {
                if (RowShowsKind(row, LogKind::Popup)) return false;
            }
            const RECT today = ScreenRect(panel_, box_.BarColumn(0));
            const auto bottom = ScreenColumn((today.left + today.right) / 2, today.bottom - 1, today.bottom);
            return bottom.size() == 1 && !ColoursNear(bottom[0], kKindColours[0], 8);
        },
        1000));
}

TEST_F(ActivityPanelTest, AClosedPopupAppearsWithinASecondAndTodaysBarGrows) {
    AddPopupRule(kAdTitle, 0, "活动测试");
    Start();
    using namespace activity_layout;
    // The rows area runs from the scaled card edge and rows top to the panel's full width and
    // height. Grey text there (more than 20 pixels within 60) stands for the empty-history
    // message.
    const RECT rows = ScreenRect(panel_, {box_.Scale(kCardLeft), box_.Scale(kRowsTop), box_.width, box_.height});
    EXPECT_TRUE(WaitUntil([&] { return CountScreenPixels(rows, RGB(0x6b, 0x77, 0x85), 60) > 20; }, 3000))
        << "says there is no history yet";
    EXPECT_EQ(BarPixels(0), 0);
    EXPECT_FALSE(RowShowsKind(0, LogKind::Popup)) << "an empty history";

    HelperProcess ad;
    ASSERT_TRUE(ad.Start(std::string("--window --title ") + kAdTitle));
    const HWND window = ad.Window(0);
    // Mode 0 closes the matching window, so the helper's window must stop existing.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }, 3000));
    EXPECT_TRUE(WaitUntil([&] { return RowShowsKind(0, LogKind::Popup); }, 1000)) << "listed within a second";
    // With one pop-up as the only count, the bar is BarHeight(1, 1), the full height for the
    // scale.
    EXPECT_TRUE(WaitUntil([&] { return BarPixels(0) == box_.BarHeight(1, 1); }, 1000)) << "today's bar grows";
}

TEST_F(ActivityPanelTest, ClickingARowOpensItsLogWithTheRecordSelectedAndInView) {
    ASSERT_TRUE(SeedActivityLogs(run_.Path(), 20));
    // The expected rows are read from the same seeded logs through ReadLogActivity before the app
    // starts, keeping kRowsKept rows.
    ActivitySummary expected(activity_layout::kRowsKept);
    for (const ActivityLog& log : ActivityLogs())
        (void)ReadLogActivity(log.kind, run_.Path() + log.file, Today(), expected);
    Start();
    constexpr int kRow = 3;
    ASSERT_GT(box_.RowsShown(), kRow);
    const ActivityRow& row = expected.Rows()[kRow];
    ASSERT_TRUE(WaitUntil([&] { return RowShowsKind(kRow, row.kind); }, 3000));
    const PanelRect line = box_.Row(kRow);
    // Clicks 10 pixels inside the row's left edge, at its vertical middle.
    ClickPanel({line.left + 10, (line.top + line.bottom) / 2});

    HWND viewer = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (viewer = pelvane_.VisibleWindow(LogViewerClass(row.kind))) != nullptr; }, 5000));
    const HWND list = ControlAt(viewer, LogViewerLayout(row.kind), LogViewerList(row.kind));
    ASSERT_NE(list, nullptr);
    const auto count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    const auto selected =
        static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // The selected item's index must be count - record. With 50 items and record 3, that is index
    // 47.
    EXPECT_EQ(selected, count - row.record);
    const auto top = static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
    const auto perPage = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // The selection must also fall within the visible page, from the top index to top + perPage -
    // 1.
    EXPECT_TRUE(selected >= top && selected < top + perPage) << top << " + " << perPage;
    ::PostMessageA(viewer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return pelvane_.VisibleWindow(LogViewerClass(row.kind)) == nullptr; }, 5000));
}

TEST_F(ActivityPanelTest, AHiddenWindowIsShownAgainFromItsRowAndAGoneOneIsNotOffered) {
    AddPopupRule(kHiddenTitle, 1, "隐藏测试");
    Start();
    HelperProcess gone;
    ASSERT_TRUE(gone.Start(std::string("--window --title ") + kHiddenTitle));
    // Mode 1 hides the matching window instead of closing it.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(gone.Window(0)); }, 3000));
    ASSERT_TRUE(WaitUntil([&] { return OffersShowAgain(0); }, 1000)) << "the row offers to show it again";
    const HWND goneWindow = gone.Window(0);
    // The first hidden window is killed, so its row must stop offering show-again.
    gone.Kill();
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(goneWindow); }, 5000));

    HelperProcess kept;
    ASSERT_TRUE(kept.Start(std::string("--window --title ") + kHiddenTitle));
    const HWND window = kept.Window(0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(window); }, 3000));
    ASSERT_TRUE(WaitUntil([&] { return OffersShowAgain(0) && RowShowsKind(1, LogKind::Popup); }, 1000));
    // Row 0 is the new hidden window and row 1 is the killed one, which must not be offered.
    EXPECT_FALSE(OffersShowAgain(1)) << "the window of the older row is gone";

    const PanelRect show = box_.ShowAgain(0);
    // Clicks 4 pixels right of the link's centre.
    ClickPanel({(show.left + show.right) / 2 + 4, (show.top + show.bottom) / 2});
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(window) != FALSE; }, 1000)) << "shown again";
    EXPECT_TRUE(WaitUntil([&] { return !OffersShowAgain(0); }, 1000)) << "offered once";
    // WaitUntil returns false only if the window never became hidden during the 1.5 seconds.
    EXPECT_FALSE(WaitUntil([&] { return !::IsWindowVisible(window); }, 1500)) << "the rule leaves it shown";
    // The show-again click must not also act as a row click that opens the log.
    EXPECT_EQ(pelvane_.VisibleWindow(LogViewerClass(LogKind::Popup)), nullptr) << "the click opened no log";
}
}  // namespace
