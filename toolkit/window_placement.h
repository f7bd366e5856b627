#pragma once
// Where the program puts its windows: always wholly on the work area (the taskbar excluded) of the
// monitor that holds the window they belong to.
#include <windows.h>

// The work area of the monitor that holds `window` (for a minimised window, the monitor of its
// restored place); the primary monitor's when there is no window.
[[nodiscard]] RECT WorkAreaOf(HWND window);
// The top-left corner that centres a box of `size` on `area`, moved back inside the area where the
// box would stick out; a box larger than the area starts at its top-left corner.
[[nodiscard]] POINT CentreInArea(const RECT& area, SIZE size);
// `at` moved as little as needed for a box of `size` to lie inside `area`.
[[nodiscard]] POINT KeepInArea(const RECT& area, POINT at, SIZE size);
// The window's size when shown normally, also while it is minimised or hidden (a minimised
// window's own rectangle is the small one of its icon).
[[nodiscard]] SIZE RestoredSize(HWND window);
