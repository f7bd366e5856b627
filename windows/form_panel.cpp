/*
 * Registers the window class of tab pages. Its procedure forwards commands, notifications, owner
 * drawing and colour requests to the top-level window, so the handlers there serve controls on a
 * page too, and it paints its background as whatever the top-level window paints behind it.
 */
#include "windows/form_panel.h"

#include "windows/form_paint.h"

namespace {
bool IsPassedUp(UINT message) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    // The root's answer is returned as it stands, so a brush it gives for a control's colour
    // reaches the control.
    if (IsPassedUp(message)) return ::SendMessageA(::GetAncestor(panel, GA_ROOT), message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        PaintWindowBackground(panel, reinterpret_cast<HDC>(wParam));
        // Returning 1 reports the background as erased.
        return 1;
    case WM_PRINTCLIENT:
        PaintWindowBackground(panel, reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return ::DefWindowProcA(panel, message, wParam, lParam);
    }
}
}  // namespace

bool RegisterFormPanelClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PanelProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kFormPanelClass;
    // A class that already exists also counts as success, so calling this again is harmless.
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
