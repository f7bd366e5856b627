// Pelvane started at 100, 125, 150 and 200 % display scale (the system DPI Wine reads from
// LogPixels when a program starts): each window's client area is its layout's size scaled, the drawn
// title and navigation buttons, a check box of the settings center and a list row answer real
// clicks where the scaled layout puts them, and no caption is wider than its control.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/settings_window.h"
#include "popup/popup_rule_window.h"
#include "process/process_rule_window.h"
#include "tests/e2e/framed_app.h"
#include "tests/e2e/layout_probe.h"
#include "tests/helpers/rule_seeding.h"
#include "toolkit/dpi_scale.h"
#include "windows/form_builder.h"
#include "windows/main_window_layout.h"
#include "windows/popup_rule_window_layout.h"
#include "windows/settings_window_layout.h"
#include "windows/skin_window_layout.h"

namespace {
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kRuleList[] = "窗口监控管理_超级列表框";
constexpr char kSettingsBox[] = "选择框5";
constexpr int kSeededRules = 40;
constexpr int kRowClicked = 1;

// Writes dpi as a REG_DWORD and is true only when RegSetKeyValueA returns ERROR_SUCCESS; nodiscard
// makes each caller check it. E.g. 144 is written for 150 % (144 / 96 = 1.5).
[[nodiscard]] bool SetSystemDpi(int dpi) {
    const DWORD value = static_cast<DWORD>(dpi);
    return ::RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", REG_DWORD, &value, sizeof value) ==
           ERROR_SUCCESS;
}

// This thread sees the program's windows in their real pixels, as a per-monitor aware program does;
// an unaware one would be shown them scaled back to 96 DPI.
class PerMonitorAwareThread {
public:
    // SetThreadDpiAwarenessContext is looked up at run time, so on a user32 without it set_ stays
    // null and the thread keeps its awareness.
    PerMonitorAwareThread() {
        using SetContext = HANDLE(WINAPI*)(HANDLE);
        const HMODULE user32 = ::GetModuleHandleA("user32.dll");
        set_ = user32 ? reinterpret_cast<SetContext>(
                            reinterpret_cast<void*>(::GetProcAddress(user32, "SetThreadDpiAwarenessContext")))
                      : nullptr;
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        if (set_) previous_ = set_(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
    }
    // Puts back the earlier context only when the set call was made and returned one; a null
    // previous_ means the set failed, and nothing is restored.
    ~PerMonitorAwareThread() {
        if (set_ && previous_) set_(previous_);
    }
    // A copy would put the earlier context back twice.
    PerMonitorAwareThread(const PerMonitorAwareThread&) = delete;
    PerMonitorAwareThread& operator=(const PerMonitorAwareThread&) = delete;

private:
    // Null when user32 lacks the function; then neither the constructor nor the destructor changes
    // anything.
    HANDLE(WINAPI* set_)(HANDLE) = nullptr;
    // The context the set call returned, put back on destruction.
    HANDLE previous_ = nullptr;
};

// GetClientRect's left and top are zero, so right and bottom are the width and height.
SIZE ClientSize(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The control's rectangle in its top-level window's client area.
RECT RectInWindow(HWND control, HWND window) {
    // GetWindowRect gives screen coordinates; MapWindowPoints converts the rect as two POINTs,
    // top-left and bottom-right, into the window's client coordinates.
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The bounds of a list row in the list's client area: the rectangle lives in the list's process.
RECT RemoteRowRect(DWORD processId, HWND list, int row) {
    // LVM_GETITEMRECT writes into the rect its lParam points at, and the list handles it in
    // Pelvane's process, so the rect is allocated there, seeded, sent and read back.
    const KernelHandle process(
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) return {};
    void* remote = ::VirtualAllocEx(process.Get(), nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return {};
    // LVM_GETITEMRECT takes the wanted part in left, so left carries LVIR_BOUNDS in and the row's
    // rectangle comes back in the list's client coordinates.
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    SIZE_T moved = 0;
    if (!::WriteProcessMemory(process.Get(), remote, &rect, sizeof rect, &moved) ||
        !::SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote)) ||
        !::ReadProcessMemory(process.Get(), remote, &rect, sizeof rect, &moved)) {
        // Any failed step yields an all-zero rect, which the list test rejects through
        // ASSERT_GT(row.bottom, row.top); the remote block is freed either way.
        rect = {};
    }
    ::VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    return rect;
}

// Searching from -1 with LVNI_SELECTED returns the first selected index, or -1 when no row is
// selected.
int SelectedRow(HWND list) {
    return static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The command id the main window gives an item of its menu "菜单": the builder numbers the layout's
// menu items in order, so a copy built here numbers them alike.
UINT MainMenuItemId(const char* caption) {
    // The main layout is built into a hidden popup STATIC window only to read the id; 0 comes back
    // when the window or the build fails, and OpenSettings rejects that.
    const WindowHandle window(
        ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    BuiltForm form;
    if (!window || !BuildForm(window.Get(), MainWindowLayout(), form)) return 0;
    return form.MenuItemId("菜单", caption);
}

bool MenuShown() {
    // #32768 is the system class of popup menus; the first one found counts only while it is
    // visible.
    const HWND menu = ::FindWindowA("#32768", nullptr);
    return menu && ::IsWindowVisible(menu);
}

// A key-down and a key-up for Escape, sent as real input to close the menu the menu test opened.
void PressEscape() {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_ESCAPE;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
}

// At 200 % the windows are wider than the test's screen: the window is moved until the point is on
// it, as a user would drag it there.
POINT OnScreen(HWND window, POINT inWindow) {
    // A point within 20 pixels of a screen edge counts as off screen, so a click never falls on
    // the very edge.
    constexpr int kMargin = 20;
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const POINT screen{rect.left + inWindow.x, rect.top + inWindow.y};
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    int dx = 0;
    int dy = 0;
    // Each axis is shifted just enough to bring the point kMargin inside the nearer edge. E.g. a
    // 1024-wide screen and a point at x 1100: dx = 1024 - 20 - 1100 = -96, and the point lands at
    // 1004.
    if (screen.x >= width - kMargin) dx = width - kMargin - screen.x;
    if (screen.x < kMargin) dx = kMargin - screen.x;
    if (screen.y >= height - kMargin) dy = height - kMargin - screen.y;
    if (screen.y < kMargin) dy = kMargin - screen.y;
    // The point is already on screen and the window stays where it is.
    if (dx == 0 && dy == 0) return screen;
    ::SetWindowPos(window, nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    (void)WaitUntil([&] {
        RECT moved{};
        ::GetWindowRect(window, &moved);
        // Waits up to 5 s for GetWindowRect to report the new place; a timeout is ignored and the
        // shifted point is returned anyway.
        return moved.left == rect.left + dx && moved.top == rect.top + dy;
    }, 5000);
    // The window moved by dx and dy, so the point's screen position moves by the same amounts.
    return {screen.x + dx, screen.y + dy};
}

// Only these five kinds are measured by ExpectNoCaptionClipped; every other kind is skipped.
bool HasCaption(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return true;
    default:
        return false;
    }
}

// The parameter is the system DPI. Members are built in order, so the thread is per-monitor aware
// before the program starts and stays so until everything else is torn down.
class DisplayScaleTest : public ::testing::TestWithParam<int> {
protected:
    // The DPI is written before Start, since the program reads it when it starts; skins and
    // kSeededRules rules go into the run folder before it starts as well.
    void SetUp() override {
        ASSERT_TRUE(SetSystemDpi(GetParam()));
        ASSERT_TRUE(GivePresetSkins(run_.Path()));
        ASSERT_TRUE(SeedRunFolder(run_.Path(), false, kSeededRules));
        ASSERT_TRUE(pelvane_.Start(run_.Path()));
        main_ = pelvane_.WaitForStartUp();
        ASSERT_NE(main_, nullptr);
        // After the main window is visible, a WM_NULL sent with a 10 s timeout must come back, so
        // its thread is answering messages before any size is read.
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) != FALSE; }, 10000));
        DWORD_PTR ignored = 0;
        ASSERT_NE(::SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored), 0);
    }
    // The next program starts at 100 % again, whatever happened here.
    void TearDown() override { EXPECT_TRUE(SetSystemDpi(kBaseDpi)); }

    [[nodiscard]] int Dpi() const { return GetParam(); }
    // Scales a 96-DPI layout figure by ScaleToDpi. E.g. at 144 DPI 73 becomes about 110 (73 × 1.5
    // = 109.5).
    [[nodiscard]] int Scaled(int value) const { return ScaleToDpi(value, Dpi()); }
    [[nodiscard]] POINT Scaled(POINT point) const { return {Scaled(point.x), Scaled(point.y)}; }

    // Prints measured and expected sizes so a failing run shows both, and allows one pixel either
    // way. E.g. at 120 DPI a 400-wide layout expects 500, and 499 to 501 pass.
    void ExpectScaledSize(HWND window, const FormTemplate& layout, const char* what) const {
        const SIZE size = ClientSize(window);
        std::printf("%d DPI: %s %ldx%ld, its layout %dx%d scaled %dx%d\n", Dpi(), what, size.cx, size.cy,
                    layout.clientWidth, layout.clientHeight, Scaled(layout.clientWidth), Scaled(layout.clientHeight));
        EXPECT_LE(std::abs(size.cx - Scaled(layout.clientWidth)), 1) << what << " is " << size.cx << " wide";
        EXPECT_LE(std::abs(size.cy - Scaled(layout.clientHeight)), 1) << what << " is " << size.cy << " high";
    }

    // Each placed figure may be off by one pixel: a control inside a group box adds two.
    void ExpectScaledPlace(HWND window, const FormTemplate& layout, const char* name) const {
        // The control is looked up by its layout name at this DPI and compared with the layout
        // rect scaled to the same DPI.
        const HWND control = ControlAt(window, layout, name, Dpi());
        ASSERT_NE(control, nullptr) << name;
        const RECT expected = LayoutRect(layout, name, Dpi());
        const RECT actual = RectInWindow(control, window);
        EXPECT_LE(std::abs(actual.left - expected.left), 2) << name;
        EXPECT_LE(std::abs(actual.top - expected.top), 2) << name;
        EXPECT_LE(std::abs(actual.right - expected.right), 3) << name;
        EXPECT_LE(std::abs(actual.bottom - expected.bottom), 3) << name;
    }

    // The window's width is turned back into 96-DPI units (width × 96 / dpi) for
    // TitleButtonCentre, and the centre it gives is scaled up again. E.g. at 192 DPI a
    // 1000-pixel-wide window is 500 units, and the centre found there is doubled.
    void ClickTitleButton(HWND window, int fromRight) const {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        const POINT centre = Scaled(framed_app::TitleButtonCentre(kBaseDpi * (rect.right - rect.left) / Dpi(),
                                                                  fromRight));
        // OnScreen may first move the window so that the point can be clicked.
        ASSERT_TRUE(ClickAt(OnScreen(window, centre)));
    }

    void ClickLayoutPoint(HWND window, POINT point) const { ASSERT_TRUE(ClickAt(OnScreen(window, point))); }

    // A closed window may be destroyed or only hidden; either passes.
    void ExpectClosedByTitleButton(HWND window) const {
        ClickTitleButton(window, framed_app::kClose);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, 10000));
    }

    // The five navigation buttons start at x 15, 75 units apart, each 73 square at top 35; the
    // click goes to the scaled centre. E.g. button 1 at 144 DPI: (90 + 36, 35 + 36) = (126, 71),
    // scaled to about (189, 106).
    HWND OpenNavWindow(int button, const char* className) {
        constexpr int kLefts[] = {15, 90, 165, 240, 315};
        constexpr int kTop = 35;
        constexpr int kSize = 73;
        ClickLayoutPoint(main_, Scaled(POINT{kLefts[button] + kSize / 2, kTop + kSize / 2}));
        HWND window = nullptr;
        // Null when no visible window of the class appears within 10 s; callers assert on it.
        EXPECT_TRUE(WaitUntil([&] { return (window = pelvane_.VisibleWindow(className)) != nullptr; }, 10000))
            << "navigation button " << button + 1;
        return window;
    }

    HWND OpenSettings() {
        // The menu command is posted with the id the builder gives the item instead of clicking
        // through the menu; a zero id is still posted, and the wait then fails.
        const UINT id = MainMenuItemId("设置中心");
        EXPECT_NE(id, 0u);
        ::PostMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        HWND window = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (window = pelvane_.VisibleWindow(kSettingsWindowClass)) != nullptr; },
                              10000));
        return window;
    }

    // The caption as the control shows it, measured in the font the builder gives it at `dpi`.
    [[nodiscard]] static int CaptionWidth(const ControlSpec& spec, const std::string& text, int dpi) {
        // A fontPoints of 0 means 9 points. The negative height is the character height, points ×
        // dpi / 72: 9 points is -12 at 96 DPI and -18 at 144 DPI.
        const int points = spec.fontPoints ? spec.fontPoints : 9;
        const FontHandle font(::CreateFontA(-::MulDiv(points, dpi, 72), 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL,
                                            FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                            "微软雅黑"));
        // The screen DC is used only to measure: the font is selected into it and the extent read.
        const WindowDc screen(nullptr);
        const SelectedObject selected(screen.Get(), font.Get());
        SIZE extent{};
        ::GetTextExtentPoint32A(screen.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx;
    }

    // Check and radio boxes draw their box before the text; push buttons keep a margin each side.
    [[nodiscard]] static int RoomForCaption(const ControlSpec& spec, int width, int dpi) {
        // E.g. a 100-wide check box at 96 DPI leaves 84 for its text; at 192 DPI a 200-wide one
        // leaves 168.
        if (spec.kind == ControlKind::CheckBox || spec.kind == ControlKind::RadioButton) {
            return width - ScaleToDpi(16, dpi);
        }
        if (spec.kind == ControlKind::Button) return width - ScaleToDpi(4, dpi);
        return width;
    }

    // A caption fits its control at every scale. One the layout already makes too wide at 100 % (its
    // table's width is the given one) may overflow by no more than that overflow scaled.
    void ExpectNoCaptionClipped(HWND window, const FormTemplate& layout) const {
        // Controls not found, hidden, without text or with several lines are skipped, since one
        // extent cannot measure wrapped text.
        for (const ControlSpec& spec : layout.controls) {
            if (!HasCaption(spec.kind)) continue;
            const HWND control = ControlAt(window, layout, spec.name, Dpi());
            if (!control || !::IsWindowVisible(control)) continue;
            const std::string text = WindowText(control);
            if (text.empty() || text.find('\n') != std::string::npos) continue;
            // overflowAt100 uses the layout width, overflow the control's real client width at
            // this DPI. E.g. a caption 5 pixels too wide at 96 DPI may be up to 10 too wide at
            // 192; a caption that fits at 96 allows none.
            const int overflowAt100 =
                CaptionWidth(spec, text, kBaseDpi) - RoomForCaption(spec, spec.width, kBaseDpi);
            const int overflow = CaptionWidth(spec, text, Dpi()) - RoomForCaption(spec, ClientSize(control).cx, Dpi());
            EXPECT_LE(overflow, std::max(0, Scaled(overflowAt100)))
                << spec.name << " \"" << text << "\" at " << Dpi() << " DPI overflows by " << overflow
                << " pixels, at 96 DPI by " << overflowAt100;
        }
    }

    PerMonitorAwareThread awareness_;
    TempFolder run_;
    PelvaneProcess pelvane_;
    HWND main_ = nullptr;
};

// Each secondary window is opened from the main window and closed by its own title button before
// the next one opens.
TEST_P(DisplayScaleTest, EveryWindowIsItsLayoutScaledWithItsControlsInPlace) {
    ExpectScaledSize(main_, MainWindowLayout(), "the main window");
    for (const char* name : {"一键开启_按钮", "弹窗关闭数量_标签"}) ExpectScaledPlace(main_, MainWindowLayout(), name);

    const HWND editor = OpenNavWindow(1, kPopupRuleWindowClass);
    ASSERT_NE(editor, nullptr);
    ExpectScaledSize(editor, PopupRuleWindowLayout(), "the popup editor");
    ExpectScaledPlace(editor, PopupRuleWindowLayout(), kRuleList);
    ExpectClosedByTitleButton(editor);

    const HWND settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    ExpectScaledSize(settings, SettingsWindowLayout(), "the settings center");
    ExpectScaledPlace(settings, SettingsWindowLayout(), kSettingsBox);
    ExpectClosedByTitleButton(settings);

    // The main window is waited on until it is enabled again after the settings center closes,
    // before its skin button is clicked.
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(main_) != FALSE; }, 10000));
    ClickTitleButton(main_, framed_app::kSkin);
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (chooser = pelvane_.VisibleWindow(framed_app::kChooserClass)) != nullptr; },
                          10000)) << "the skin button opens the chooser";
    ExpectScaledSize(chooser, SkinWindowLayout(), "the skin chooser");
    ExpectClosedByTitleButton(chooser);
}

TEST_P(DisplayScaleTest, TitleAndNavigationButtonsAnswerClicksAtTheirScaledPlaces) {
    ClickTitleButton(main_, framed_app::kMenu);
    EXPECT_TRUE(WaitUntil(MenuShown, 10000)) << "the menu button shows the menu";
    PressEscape();
    EXPECT_TRUE(WaitUntil([] { return !MenuShown(); }, 10000));

    // Navigation button index 2 must open the process rule editor.
    const HWND editor = OpenNavWindow(2, kProcessRuleWindowClass);
    ASSERT_NE(editor, nullptr);
    ExpectClosedByTitleButton(editor);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) != FALSE; }, 10000));

    // Minimize comes last: afterwards the main window is iconic.
    ClickTitleButton(main_, framed_app::kMinimize);
    EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(main_) != FALSE; }, 10000)) << "the minimize button";
}

TEST_P(DisplayScaleTest, ASettingsCheckBoxAndAListRowAnswerClicksAtTheirScaledPlaces) {
    const HWND settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    const HWND box = ControlAt(settings, SettingsWindowLayout(), kSettingsBox, Dpi());
    ASSERT_NE(box, nullptr);
    const LRESULT before = ::SendMessageA(box, BM_GETCHECK, 0, 0);
    const RECT place = LayoutRect(SettingsWindowLayout(), kSettingsBox, Dpi());
    // On the box drawn before the caption.
    ClickLayoutPoint(settings, {place.left + Scaled(7), (place.top + place.bottom) / 2});
    EXPECT_TRUE(WaitUntil([&] { return ::SendMessageA(box, BM_GETCHECK, 0, 0) != before; }, 10000))
        << "the check box ticks";
    ExpectClosedByTitleButton(settings);

    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(main_) != FALSE; }, 10000));
    const HWND editor = OpenNavWindow(1, kPopupRuleWindowClass);
    ASSERT_NE(editor, nullptr);
    const HWND list = ControlAt(editor, PopupRuleWindowLayout(), kRuleList, Dpi());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == kSeededRules; }, 10000));
    const RECT row = RemoteRowRect(pelvane_.Id(), list, kRowClicked);
    ASSERT_GT(row.bottom, row.top);
    // The rows grow with the font: a row is taller than the 96-DPI font alone.
    EXPECT_GE(row.bottom - row.top, Scaled(12)) << "row height at " << Dpi() << " DPI";
    // 40 units right of the row's left edge at its middle, mapped from list to editor client
    // coordinates for the click.
    POINT onRow{row.left + Scaled(40), (row.top + row.bottom) / 2};
    ::MapWindowPoints(list, editor, &onRow, 1);
    ClickLayoutPoint(editor, onRow);
    EXPECT_TRUE(WaitUntil([&] { return SelectedRow(list) == kRowClicked; }, 10000)) << "row " << SelectedRow(list);
    ExpectClosedByTitleButton(editor);
}

TEST_P(DisplayScaleTest, NoCaptionIsWiderThanItsControl) {
    ExpectNoCaptionClipped(main_, MainWindowLayout());
    const HWND settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    ExpectNoCaptionClipped(settings, SettingsWindowLayout());
    ExpectClosedByTitleButton(settings);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(main_) != FALSE; }, 10000));
    const HWND editor = OpenNavWindow(1, kPopupRuleWindowClass);
    ASSERT_NE(editor, nullptr);
    ExpectNoCaptionClipped(editor, PopupRuleWindowLayout());
    ExpectClosedByTitleButton(editor);
}

// The system tells a window that moved to a monitor of another scale with WM_DPICHANGED and a
// suggested rectangle. Wine has one monitor here, so the message is sent as the system would send it.
class DisplayScaleChangeTest : public DisplayScaleTest {
protected:
    // Wine may copy the rectangle from this process's memory as it passes the message on, or pass the
    // pointer as it is: the rectangle is put at the same address in both processes.
    [[nodiscard]] bool SendDpiChanged(HWND window, int dpi, const RECT& suggested) const {
        // The rect is written into Pelvane's memory, and the same address is committed here as
        // well; the rect is copied in here only when VirtualAlloc gives exactly that address, so
        // whether Wine copies the rect or passes the pointer on, the right bytes are read.
        const KernelHandle process(
            ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pelvane_.Id()));
        if (!process) return false;
        void* remote = ::VirtualAllocEx(process.Get(), nullptr, sizeof suggested, MEM_RESERVE | MEM_COMMIT,
                                        PAGE_READWRITE);
        SIZE_T moved = 0;
        if (!remote || !::WriteProcessMemory(process.Get(), remote, &suggested, sizeof suggested, &moved)) return false;
        void* local = ::VirtualAlloc(remote, sizeof suggested, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (local == remote) std::memcpy(local, &suggested, sizeof suggested);
        DWORD_PTR ignored = 0;
        // wParam carries the new DPI in both words, as the system sends it; the send returns once
        // the window has handled it, so the sizes can be read straight after.
        const bool sent = ::SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                                reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 10000, &ignored) != 0;
        // Both copies are freed after the send, whatever it returned.
        if (local) ::VirtualFree(local, 0, MEM_RELEASE);
        ::VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
        return sent;
    }
};

// Selects row 1, types into the remark edit and scrolls the list, then sends a change to 144 DPI
// and checks that all three stay.
TEST_P(DisplayScaleChangeTest, AnEditorMovedToAMonitorOfAnotherScaleKeepsWhatTheUserDid) {
    constexpr int kNewDpi = 144;
    constexpr char kRemark[] = "窗口备注_编辑框";
    constexpr char kTyped[] = "改过的备注";
    const HWND editor = OpenNavWindow(1, kPopupRuleWindowClass);
    ASSERT_NE(editor, nullptr);
    const HWND list = ControlAt(editor, PopupRuleWindowLayout(), kRuleList, Dpi());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == kSeededRules; }, 10000));
    const RECT row = RemoteRowRect(pelvane_.Id(), list, kRowClicked);
    POINT onRow{row.left + Scaled(40), (row.top + row.bottom) / 2};
    ::MapWindowPoints(list, editor, &onRow, 1);
    ClickLayoutPoint(editor, onRow);
    ASSERT_TRUE(WaitUntil([&] { return SelectedRow(list) == kRowClicked; }, 10000));
    const HWND remark = ControlAt(editor, PopupRuleWindowLayout(), kRemark, Dpi());
    ASSERT_NE(remark, nullptr);
    ::SendMessageA(remark, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kTyped));
    ::SendMessageA(list, LVM_SCROLL, 0, 4 * (row.bottom - row.top));
    // LVM_SCROLL moves down by four row heights in pixels; the top index is read after the scroll
    // and must be above 0.
    const LRESULT top = ::SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
    ASSERT_GT(top, 0) << "the list scrolled";

    RECT bounds{};
    ::GetWindowRect(editor, &bounds);
    // The suggested rect is at the origin, with the current window size scaled by 144 / dpi. E.g.
    // at 96 DPI an 800 × 600 window is suggested 1200 × 900.
    const RECT suggested{0, 0, ::MulDiv(bounds.right - bounds.left, kNewDpi, Dpi()),
                         ::MulDiv(bounds.bottom - bounds.top, kNewDpi, Dpi())};
    ASSERT_TRUE(SendDpiChanged(editor, kNewDpi, suggested));

    RECT now{};
    ::GetWindowRect(editor, &now);
    EXPECT_EQ(now.left, 0) << "the window takes the suggested place";
    EXPECT_EQ(now.top, 0);
    const SIZE size = ClientSize(editor);
    EXPECT_LE(std::abs(size.cx - ScaleToDpi(PopupRuleWindowLayout().clientWidth, kNewDpi)), 1) << size.cx;
    EXPECT_LE(std::abs(size.cy - ScaleToDpi(PopupRuleWindowLayout().clientHeight, kNewDpi)), 1) << size.cy;
    const RECT expected = LayoutRect(PopupRuleWindowLayout(), kRuleList, kNewDpi);
    const RECT actual = RectInWindow(list, editor);
    EXPECT_LE(std::abs(actual.left - expected.left), 2);
    EXPECT_LE(std::abs(actual.top - expected.top), 2);
    EXPECT_LE(std::abs(actual.right - expected.right), 3);
    EXPECT_LE(std::abs(actual.bottom - expected.bottom), 3);
    const RECT rowNow = RemoteRowRect(pelvane_.Id(), list, kRowClicked);
    // The row height must grow from its height at the old DPI, not just stay as it was.
    EXPECT_GT(rowNow.bottom - rowNow.top, row.bottom - row.top) << "the rows have the font of the new scale";
    EXPECT_EQ(WindowText(remark), kTyped) << "the typed text stays";
    EXPECT_EQ(SelectedRow(list), kRowClicked) << "the selected row stays";
    EXPECT_EQ(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0), top) << "the scroll position stays";
    ExpectClosedByTitleButton(editor);
}

// Runs from 96 DPI only, so the change tested is 100 % to 150 %.
INSTANTIATE_TEST_SUITE_P(From100Percent, DisplayScaleChangeTest, ::testing::Values(96),
                         [](const ::testing::TestParamInfo<int>& scale) { return "Dpi" + std::to_string(scale.param); });

// 96, 120, 144 and 192 DPI; each runs all four tests of DisplayScaleTest.
INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleTest, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& scale) { return "Dpi" + std::to_string(scale.param); });
}  // namespace
