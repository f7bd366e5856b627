#pragma once
// The DPI a window is drawn at, and the toolkit's 96-DPI figures scaled to it (dpi_scale.h).
#include <windows.h>

#include "toolkit/dpi_scale.h"

// The window's DPI: its monitor's for this per-monitor aware program on Windows 10 1607 and later,
// the system's on older systems (they scale nothing per monitor). 96 for no window.
[[nodiscard]] int DpiOfWindow(HWND window);
// The system's DPI, which windows start at before they know their monitor.
[[nodiscard]] int SystemDpi();

// Position and size scaled each on its own, as the tables give them.
[[nodiscard]] RECT ScaleRectToDpi(const RECT& rect, int dpi);
