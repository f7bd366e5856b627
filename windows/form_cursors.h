#pragma once
// Mouse cursors made at run time from built-in pictures (the names of WindowImageBytes).
#include <windows.h>

#include <string_view>

#include "toolkit/dpi_scale.h"
#include "toolkit/handles.h"

// The picture and its hot spot are given at 96 DPI; the cursor is made for `dpi`, the picture scaled
// with a high-quality filter.
// A colour cursor that keeps the picture's transparency. Empty when the picture is unknown or
// GDI+ is not running.
[[nodiscard]] IconHandle MakeColourCursor(std::string_view image, POINT hotSpot, int dpi = kBaseDpi);
// A two-colour cursor: the picture's dark pixels black, its light ones white, and its transparent
// ones showing the screen.
[[nodiscard]] IconHandle MakeTwoColourCursor(std::string_view image, POINT hotSpot, int dpi = kBaseDpi);
