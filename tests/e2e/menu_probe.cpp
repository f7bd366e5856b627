#include "tests/e2e/menu_probe.h"

#include <cstdio>
#include <vector>

#include "tests/helpers/mouse_input.h"
#include "tests/helpers/screen_pixels.h"
#include "tests/helpers/wait_until.h"

namespace {
constexpr COLORREF kHighlight = RGB(57, 146, 209);
constexpr int kBarPixels = 200;
constexpr UINT kTrayMessage = WM_APP + 1;
}  // namespace

HWND WaitForMenuWindow(DWORD timeoutMs) {
    HWND menu = nullptr;
    const bool shown = WaitUntil([&] {
        menu = ::FindWindowA("#32768", nullptr);
        return menu && ::IsWindowVisible(menu);
    }, timeoutMs);
    return shown ? menu : nullptr;
}

bool MenuShowsHighlight(HWND menu) {
    RECT rect{};
    ::GetWindowRect(menu, &rect);
    return CountScreenPixels(rect, kHighlight) > kBarPixels;
}

namespace {
// The highlight bar across column x of the menu: its top and bottom on the screen.
bool HighlightBar(const RECT& menu, int x, int& top, int& bottom) {
    const std::vector<COLORREF> column = ScreenColumn(x, menu.top, menu.bottom);
    top = bottom = -1;
    for (size_t i = 0; i < column.size(); ++i) {
        if (!ColoursNear(column[i], kHighlight)) continue;
        if (top < 0) top = menu.top + static_cast<int>(i);
        bottom = menu.top + static_cast<int>(i) + 1;
    }
    return top >= 0;
}

// The mouse walks down the menu; each new bar under it is the next selectable item, and a spot
// that shows no bar within `patienceMs` is a separator. The mouse, not the keys: a menu takes the
// mouse whichever window has the keyboard.
bool ChooseWithPatience(HWND menu, int index, DWORD patienceMs) {
    RECT rect{};
    ::GetWindowRect(menu, &rect);
    const int x = rect.left + 60;
    int item = -1;
    int lastTop = -1;
    for (int y = rect.top + 3; y < rect.bottom - 2; y += 4) {
        if (!MoveMouseTo({x, y})) return false;
        int top = 0;
        int bottom = 0;
        const bool onItem =
            WaitUntil([&] { return HighlightBar(rect, x, top, bottom) && top <= y && y < bottom; }, patienceMs);
        if (!onItem || top == lastTop) continue;  // a separator, or the same item
        lastTop = top;
        if (++item == index) {
            if (!ClickAt({x, (top + bottom) / 2})) return false;
            return WaitUntil([&] { return !::IsWindowVisible(menu); }, 5000);
        }
        y = bottom - 3;
    }
    return false;
}
}  // namespace

bool ChooseMenuItem(HWND menu, int index) {
    // A busy machine may repaint the menu late: a second walk waits longer at each spot.
    if (ChooseWithPatience(menu, index, 400) || (::IsWindowVisible(menu) && ChooseWithPatience(menu, index, 2000))) {
        return true;
    }
    RECT rect{};
    ::GetWindowRect(menu, &rect);
    std::fprintf(stderr, "menu %ld,%ld-%ld,%ld visible %d layered %d highlight %d\n", rect.left, rect.top, rect.right,
                 rect.bottom, ::IsWindowVisible(menu) ? 1 : 0,
                 (::GetWindowLongPtrA(menu, GWL_EXSTYLE) & WS_EX_LAYERED) ? 1 : 0, MenuShowsHighlight(menu) ? 1 : 0);
    return false;
}

bool ChooseFromMenu(const std::function<HWND()>& open, int index) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const HWND menu = open();
        if (!menu) return false;
        if (ChooseMenuItem(menu, index)) return true;
        if (::IsWindowVisible(menu)) return false;  // open, but it did not answer
    }
    return false;
}

HWND OpenTrayMenu(HWND main) {
    // Keys reach a menu only while its program is in front, as after a real click on the icon.
    if (::IsWindowVisible(main)) {
        ::SetForegroundWindow(main);
        (void)WaitUntil([&] { return ::GetForegroundWindow() == main; }, 5000);
    }
    ::PostMessageA(main, kTrayMessage, 1, WM_RBUTTONUP);
    return WaitForMenuWindow();
}
