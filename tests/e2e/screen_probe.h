#pragma once
// What a window shows on the screen, compared with the skin image it is drawn over.
#include <windows.h>

#include <string>

#include "tests/helpers/screen_pixels.h"

// The screen pixel at a point given in the window's own coordinates.
COLORREF WindowPixel(HWND window, POINT point);
// A pixel of an image file, decoded by GDI+ as the program decodes its skins; CLR_INVALID when the
// file is no image or the point lies outside it.
COLORREF ImageFilePixel(const std::string& path, POINT point);
// Whether the window shows its skin image untouched at that point.
[[nodiscard]] bool ShowsSkinAt(HWND window, const std::string& skinPath, POINT point);
std::string ColourText(COLORREF colour);
