/*
 * Finds a running window's controls from its layout table, without help from the program.
 * LayoutRect turns a named entry into a rectangle in client coordinates: it scales the entry's own
 * figures to the given DPI, then adds the scaled origin of each enclosing container up the parent
 * chain. ControlAt takes the middle of that rectangle and walks down the live child windows found
 * there. PixelsNear reads the screen itself, so it counts only what is actually drawn and
 * uncovered.
 */
#include "tests/e2e/layout_probe.h"

#include <cstdlib>

namespace {
// Returns the first entry with this exact name, or null, so a duplicated name always resolves to
// the earlier entry.
const ControlSpec* FindSpec(const FormTemplate& layout, std::string_view name) {
    for (const ControlSpec& control : layout.controls) {
        if (control.name == name) return &control;
    }
    return nullptr;
}

// The control that holds a page of this name, or the group box of this name.
const ControlSpec* FindContainer(const FormTemplate& layout, std::string_view parent) {
    // A name is matched against the control itself before its pages, and the first entry in table
    // order wins.
    for (const ControlSpec& control : layout.controls) {
        if (control.name == parent) return &control;
        for (const TabPage& page : control.pages) {
            if (page.name == parent) return &control;
        }
    }
    return nullptr;
}
}  // namespace

RECT LayoutRect(const FormTemplate& layout, std::string_view name, int dpi) {
    const ControlSpec* spec = FindSpec(layout, name);
    // An unknown name gives an empty rectangle, so ControlAt then probes the client point (0,0).
    if (!spec) return {};
    const int left = ScaleToDpi(spec->left, dpi);
    const int top = ScaleToDpi(spec->top, dpi);
    RECT rect{left, top, left + ScaleToDpi(spec->width, dpi), top + ScaleToDpi(spec->height, dpi)};
    // Each step adds one container's origin. For example, a control at (10,10) in a group box at
    // (100,50) on a page of a tab control at (20,30) ends at (130,90) at the base DPI. A page adds
    // nothing of its own because its tab control is returned in its place.
    for (std::string_view parent = spec->parent; !parent.empty();) {
        const ControlSpec* container = FindContainer(layout, parent);
        if (!container) break;
        ::OffsetRect(&rect, ScaleToDpi(container->left, dpi), ScaleToDpi(container->top, dpi));
        parent = container->parent;
    }
    return rect;
}

HWND ControlAt(HWND window, const FormTemplate& layout, std::string_view name, int dpi) {
    const RECT rect = LayoutRect(layout, name, dpi);
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    HWND parent = window;
    for (;;) {
        // CWP_SKIPINVISIBLE makes hidden siblings transparent. The call returns the parent itself
        // when no child lies under the point, which ends the descent.
        HWND child = ::ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE);
        if (!child || child == parent) break;
        ::MapWindowPoints(parent, child, &point, 1);
        parent = child;
    }
    // Null when the top window itself was the deepest hit, meaning no visible control lies at the
    // spot.
    return parent == window ? nullptr : parent;
}

// Screen pixels are read at the window's client origin plus each offset, so anything lying over
// the window is counted in its place.
int PixelsNear(HWND window, const RECT& clientRect, COLORREF colour, int tolerance) {
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    HDC screen = ::GetDC(nullptr);
    int count = 0;
    for (int y = clientRect.top; y < clientRect.bottom; ++y) {
        for (int x = clientRect.left; x < clientRect.right; ++x) {
            const COLORREF pixel = ::GetPixel(screen, origin.x + x, origin.y + y);
            // Each channel must be within tolerance on its own. With the default of 24, a pixel of
            // (200,100,50) matches a colour of (180,120,60).
            if (std::abs(GetRValue(pixel) - GetRValue(colour)) <= tolerance &&
                std::abs(GetGValue(pixel) - GetGValue(colour)) <= tolerance &&
                std::abs(GetBValue(pixel) - GetBValue(colour)) <= tolerance) {
                ++count;
            }
        }
    }
    ::ReleaseDC(nullptr, screen);
    return count;
}
