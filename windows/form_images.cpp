/*
 * Loads a named built-in picture by decoding its bytes, and draws a bitmap stretched into a
 * rectangle with GDI+ using bicubic filtering and a half-pixel offset.
 */
#include "windows/form_images.h"

#include <objidl.h>
#include <gdiplus.h>

#include "windows/images/window_images.h"

WindowImage LoadWindowImage(std::string_view name) { return DecodeImage(WindowImageBytes(name)); }

void DrawWindowImage(HDC dc, Gdiplus::Bitmap& image, const RECT& where) {
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.DrawImage(&image, Gdiplus::Rect(where.left, where.top, where.right - where.left, where.bottom - where.top));
}
