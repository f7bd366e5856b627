/*
 * Compares what a window shows on the screen with a skin image file: WindowPixel reads the screen
 * at a point relative to the window's top-left corner, ImageFilePixel decodes the file with GDI+
 * and reads the same point, and ShowsSkinAt hands both to ColoursNear with 6 as its tolerance.
 */
#include "tests/e2e/screen_probe.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>

#include "tests/e2e/pelvane_process.h"
#include "toolkit/decoded_image.h"
#include "toolkit/gdiplus_session.h"

COLORREF WindowPixel(HWND window, POINT point) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    HDC screen = ::GetDC(nullptr);
    // Reads the screen, not the window, so whatever covers the window at that point is what is
    // read.
    const COLORREF pixel = ::GetPixel(screen, rect.left + point.x, rect.top + point.y);
    ::ReleaseDC(nullptr, screen);
    return pixel;
}

COLORREF ImageFilePixel(const std::string& path, POINT point) {
    static const GdiplusSession session;
    const DecodedImage image = DecodeImage(ReadFileBytes(path));
    Gdiplus::Color colour;
    if (!image || image->GetPixel(point.x, point.y, &colour) != Gdiplus::Ok) return CLR_INVALID;
    return colour.ToCOLORREF();
}


bool ShowsSkinAt(HWND window, const std::string& skinPath, POINT point) {
    return ColoursNear(WindowPixel(window, point), ImageFilePixel(skinPath, point), 6);
}

std::string ColourText(COLORREF colour) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}
