/*
 * Reads screen pixels by copying an area once into a 32-bit DIB and converting it to COLORREFs,
 * which the counting and column readers then scan. Colours are compared channel by channel.
 */
#include "tests/helpers/screen_pixels.h"

#include <cstdlib>

#include "toolkit/handles.h"

bool ColoursNear(COLORREF a, COLORREF b, int tolerance) {
    // Each channel must lie within the tolerance: with 12, (100,100,100) is near (110,95,100) but
    // not near (113,100,100).
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

namespace {
// Copies a screen area once: a screen read per pixel is slow under X.
std::vector<COLORREF> CopyScreen(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return {};
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so pixel i is at row i / width, column i % width,
    // as on screen.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const BitmapHandle bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const MemoryDcHandle copy(::CreateCompatibleDC(nullptr));
    if (!bitmap || !copy) return {};
    // Declared after the bitmap and the DC, so it is destroyed before them.
    const SelectedObject selected(copy.Get(), bitmap.Get());
    const WindowDc screen(nullptr);
    ::BitBlt(copy.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
    std::vector<COLORREF> colours;
    colours.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i) {
        const DWORD p = pixels[i];
        // 32-bit BI_RGB pixels hold blue in the low byte and red in bits 16 to 23, the reverse of
        // COLORREF.
        colours.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    return colours;
}
}  // namespace

int CountScreenPixels(const RECT& area, COLORREF colour, int tolerance) {
    int count = 0;
    for (const COLORREF pixel : CopyScreen(area)) count += ColoursNear(pixel, colour, tolerance) ? 1 : 0;
    return count;
}

std::vector<COLORREF> ScreenColumn(int x, int top, int bottom) { return CopyScreen({x, top, x + 1, bottom}); }

MenuSettings ReadMenuSettings() {
    MenuSettings settings;
    ::SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &settings.animation, 0);
    ::SystemParametersInfoA(SPI_GETMENUFADE, 0, &settings.fade, 0);
    return settings;
}
