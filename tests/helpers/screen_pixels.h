#pragma once
// Reading what the screen shows, and the system settings that change how menus appear.
#include <windows.h>

#include <vector>

[[nodiscard]] bool ColoursNear(COLORREF a, COLORREF b, int tolerance = 12);
// Counts the pixels of the screen area within `tolerance` of `colour`; one copy of the area, since
// a screen read per pixel is slow under X.
[[nodiscard]] int CountScreenPixels(const RECT& area, COLORREF colour, int tolerance = 12);

// The screen's pixels from (x, top) down to, not including, (x, bottom).
[[nodiscard]] std::vector<COLORREF> ScreenColumn(int x, int top, int bottom);

struct MenuSettings {
    BOOL animation = FALSE;
    BOOL fade = FALSE;
    bool operator==(const MenuSettings&) const = default;
};
// SPI_GETMENUANIMATION and SPI_GETMENUFADE.
[[nodiscard]] MenuSettings ReadMenuSettings();
