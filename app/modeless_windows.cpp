#include "app/modeless_windows.h"

void PlaceOverMain(HWND window, HWND main) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - (bounds.right - bounds.left)) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - (bounds.bottom - bounds.top)) / 2;
    const bool topmost = (::GetWindowLongPtrA(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    ::SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}
