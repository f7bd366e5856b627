/*
 * Drives the pointer with absolute SendInput events and confirms each move by polling GetCursorPos
 * for up to 5 s. Presses, releases, clicks and drags are built from those moves, and every event
 * also carries the position.
 */
#include "tests/helpers/mouse_input.h"

#include "tests/helpers/wait_until.h"

namespace {
// Absolute input is in 1/65536ths of the screen; rounding up lands on the pixel itself.
LONG Normalised(LONG pixel, int screenSize) {
    // For pixel 100 on a screen 1920 wide: (6553600 + 1919) / 1920 = 3414, which maps back to
    // 100.02. Truncating would give 3413, which maps back to 99.99.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

bool Send(POINT screen, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalised(screen.x, ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalised(screen.y, ::GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return ::SendInput(1, &input, sizeof input) == 1;
}

bool PointerAt(POINT screen) {
    POINT now{};
    return ::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
}
}  // namespace

bool MoveMouseTo(POINT screen) {
    return Send(screen, 0) && WaitUntil([&] { return PointerAt(screen); }, 5000);
}

bool PressMouseAt(POINT screen) { return MoveMouseTo(screen) && Send(screen, MOUSEEVENTF_LEFTDOWN); }

bool ReleaseMouseAt(POINT screen) { return MoveMouseTo(screen) && Send(screen, MOUSEEVENTF_LEFTUP); }

bool ClickAt(POINT screen) { return PressMouseAt(screen) && Send(screen, MOUSEEVENTF_LEFTUP); }

bool DoubleClickAt(POINT screen) {
    // The second press and release follow at once, without another wait for the pointer.
    return ClickAt(screen) && Send(screen, MOUSEEVENTF_LEFTDOWN) && Send(screen, MOUSEEVENTF_LEFTUP);
}

bool DragMouse(POINT from, POINT to, int steps) {
    if (!PressMouseAt(from)) return false;
    for (int step = 1; step <= steps; ++step) {
        // Integer steps that end exactly on `to`: from x 10 to x 20 in 3 steps gives 13, 16 and
        // 20.
        const POINT at{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        if (!MoveMouseTo(at)) return false;
    }
    return ReleaseMouseAt(to);
}

POINT ScreenPointOf(HWND window, int x, int y) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return {rect.left + x, rect.top + y};
}
