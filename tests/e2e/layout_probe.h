#pragma once
// Finding a running window's controls from outside, where its layout table puts them.
#include <windows.h>

#include <string_view>

#include "windows/form_template.h"

#include "toolkit/dpi_scale.h"

// The control's rectangle in the window's client coordinates, as the table places it (tab pages
// fill their tab control; a group box's controls sit relative to the group box), each figure scaled
// to `dpi` as the builder scales it.
RECT LayoutRect(const FormTemplate& layout, std::string_view name, int dpi = kBaseDpi);
// The visible child window under the middle of that rectangle, or null.
HWND ControlAt(HWND window, const FormTemplate& layout, std::string_view name, int dpi = kBaseDpi);
// Counts the screen pixels in the control's rectangle within `tolerance` of `colour`.
int PixelsNear(HWND window, const RECT& clientRect, COLORREF colour, int tolerance = 24);
