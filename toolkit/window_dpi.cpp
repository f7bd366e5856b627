/*
 * Finds the DPI a window is drawn at, using the per-window query when user32 offers it and the
 * screen's vertical pixels per inch otherwise, and scales rectangles to a given DPI.
 */
#include "toolkit/window_dpi.h"

#include "toolkit/handles.h"

namespace {
// Looked up at run time: Windows 7 and 8 have no GetDpiForWindow and would refuse to start the
// program if it were imported.
using GetDpiForWindowProc = UINT(WINAPI*)(HWND);

GetDpiForWindowProc GetDpiForWindowOrNull() {
    // Resolved once, on the first call, by a static initialised from a lambda; later calls reuse
    // the pointer, or the null.
    static const auto proc = [] {
        const HMODULE user32 = ::GetModuleHandleA("user32.dll");
        return user32 ? reinterpret_cast<GetDpiForWindowProc>(
                            reinterpret_cast<void*>(::GetProcAddress(user32, "GetDpiForWindow")))
                      : nullptr;
    }();
    return proc;
}
}  // namespace

int SystemDpi() {
    const WindowDc screen(nullptr);
    // A screen DC that cannot be had, or an answer of zero or less, falls back to kBaseDpi.
    const int dpi = screen.Get() ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : kBaseDpi;
}

int DpiOfWindow(HWND window) {
    if (!window) return kBaseDpi;
    if (const GetDpiForWindowProc proc = GetDpiForWindowOrNull()) {
        const auto dpi = static_cast<int>(proc(window));
        if (dpi > 0) return dpi;
    }
    return SystemDpi();
}

RECT ScaleRectToDpi(const RECT& rect, int dpi) {
    const int left = ScaleToDpi(rect.left, dpi);
    const int top = ScaleToDpi(rect.top, dpi);
    // The size is scaled from width and height and then added to the scaled corner, so a box keeps
    // the same scaled size wherever it sits.
    return {left, top, left + ScaleToDpi(rect.right - rect.left, dpi), top + ScaleToDpi(rect.bottom - rect.top, dpi)};
}
