/*
 * Moves a modeless window to the centre of the main window's monitor work area, keeping its size
 * and leaving focus where it is.
 */
#include "app/modeless_windows.h"

#include "toolkit/window_placement.h"

void PlaceOverMain(HWND window, HWND main) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const POINT at = CentreInArea(WorkAreaOf(main), {bounds.right - bounds.left, bounds.bottom - bounds.top});
    // Copies the main window's topmost bit, because a plain HWND_TOP would still sit under an
    // always-on-top main window.
    const bool topmost = (::GetWindowLongPtrA(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    ::SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}
