/*
 * Finds a monitor's work area and keeps boxes inside it, one axis at a time through the same
 * clamp. RestoredSize lets a caller place a window by its normal size even while it is minimised.
 */
#include "toolkit/window_placement.h"

#include <algorithm>

namespace {
int KeepInSpan(int start, int length, int spanStart, int spanEnd) {
    // The min pulls the start back so that the end fits, and the max wins when the box is longer
    // than the span. For example, start 900 and length 200 in a span of 0 to 1000 gives 800, while
    // length 1200 gives 0.
    return std::max(spanStart, std::min(start, spanEnd - length));
}
}  // namespace

RECT WorkAreaOf(HWND window) {
    const HMONITOR monitor = window ? ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                    : ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Without monitor info, the system work area is used, and if that also fails, the whole
    // primary screen.
    if (monitor && ::GetMonitorInfoA(monitor, &info)) return info.rcWork;
    RECT area{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
        area = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    return area;
}

POINT CentreInArea(const RECT& area, SIZE size) {
    const POINT centred{area.left + (area.right - area.left - size.cx) / 2,
                        area.top + (area.bottom - area.top - size.cy) / 2};
    return KeepInArea(area, centred, size);
}

POINT KeepInArea(const RECT& area, POINT at, SIZE size) {
    return {KeepInSpan(at.x, size.cx, area.left, area.right), KeepInSpan(at.y, size.cy, area.top, area.bottom)};
}

SIZE RestoredSize(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT rect{};
    if (::GetWindowPlacement(window, &placement)) {
        rect = placement.rcNormalPosition;
    } else {
        ::GetWindowRect(window, &rect);
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}
