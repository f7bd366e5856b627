/*
 * Paints a popup menu with GDI+ straight into a 32-bit premultiplied canvas, and measures how wide
 * the menu window must be for its texts. MenuWidthNeeded measures every item's text in the toolkit
 * font, adding a gap when a shortcut follows a tab. PaintMenu clears the canvas and draws the
 * border and the left strip. It then reads each item's rectangle, text and state from the menu and
 * draws either a separator line, or a highlight bar, check dot, submenu arrow and text. Layout
 * figures are 96-DPI values scaled to the menu window's DPI.
 */
#include "toolkit/menu_painter.h"

#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/code_page_text.h"
#include "toolkit/colour.h"
#include "toolkit/toolkit_start.h"
#include "toolkit/window_dpi.h"

namespace {
// Width of the left strip that the check dot is centred in.
constexpr int kStripWidth = 25;
constexpr int kTextLeft = 32;
constexpr int kTextRight = 30;  // room for a submenu arrow
constexpr int kShortcutGap = 24;
constexpr int kBarLeft = 28;
// The highlight bar starts kBarLeft in from the item's left and stops kBarShortening - kBarLeft (7
// at 96 DPI) short of its right.
constexpr int kBarShortening = 35;
constexpr int kDotSize = 9;

const Gdiplus::Color kBackground{ToArgb(RGB(255, 255, 255), 230)};
const Gdiplus::Color kBorder{ToArgb(RGB(114, 128, 145), 230)};
const Gdiplus::Color kStrip{ToArgb(RGB(96, 96, 96), 80)};
const Gdiplus::Color kSeparator{ToArgb(RGB(114, 128, 145), 80)};
const Gdiplus::Color kHighlight{ToArgb(RGB(57, 146, 209), 255)};

// One item's layout and state, read afresh for each paint.
struct Item {
    RECT rect{};  // in the menu window
    std::wstring text;
    UINT state = 0;
    bool submenu = false;
    int dpi = kBaseDpi;  // the menu window's; the figures above are for 96 DPI

    [[nodiscard]] int Scaled(int value) const { return ScaleToDpi(value, dpi); }
    [[nodiscard]] float ScaledF(int value) const { return static_cast<float>(Scaled(value)); }
};

std::wstring MenuItemText(HMENU menu, int position) {
    char text[261] = {};
    const int length = ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text - 1, MF_BYPOSITION);
    // A failed read returns 0 or less and gives empty text.
    return WidenForDisplay(std::string_view(text, static_cast<size_t>(length > 0 ? length : 0)));
}

bool ReadItem(HWND menuWindow, HMENU menu, int position, Item& item) {
    RECT screen{};
    // GetMenuItemRect with no window gives screen coordinates, made window-relative below;
    // PaintMenu skips any item whose rectangle cannot be read.
    if (!::GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &screen)) return false;
    RECT window{};
    ::GetWindowRect(menuWindow, &window);
    // Items span the window, which may have been widened for the toolkit's font.
    item.rect = {screen.left - window.left, screen.top - window.top, window.right - window.left - 1,
                 screen.bottom - window.top};
    item.text = MenuItemText(menu, position);
    item.state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // GetMenuItemID gives -1 for an item that opens a submenu.
    item.submenu = ::GetMenuItemID(menu, position) == static_cast<UINT>(-1);
    return true;
}

Gdiplus::RectF RectF(const RECT& rect) {
    return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right - rect.left),
            static_cast<float>(rect.bottom - rect.top)};
}

void DrawText(Gdiplus::Graphics& graphics, const Item& item, const Gdiplus::Color& colour) {
    Gdiplus::Font* font = ToolkitFont(item.dpi);
    if (!font || item.text.empty()) return;
    std::unique_ptr<Gdiplus::Font> bold;
    const bool grayed = (item.state & MF_GRAYED) != 0;
    // Only an enabled default item is bold; if the bold font fails, the regular one is kept.
    if ((item.state & MF_DEFAULT) && !grayed) {
        Gdiplus::FontFamily family;
        font->GetFamily(&family);
        bold = std::make_unique<Gdiplus::Font>(&family, font->GetSize(), Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
        if (bold->GetLastStatus() == Gdiplus::Ok) font = bold.get();
    }
    Gdiplus::StringFormat format;
    format.SetFormatFlags(Gdiplus::StringFormatFlagsMeasureTrailingSpaces | Gdiplus::StringFormatFlagsNoWrap |
                         Gdiplus::StringFormatFlagsNoClip);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
    const Gdiplus::SolidBrush brush(colour);
    // Text before a tab is the label, drawn from kTextLeft; with no tab, substr takes the whole
    // text and only that is drawn.
    const size_t tab = item.text.find(L'\t');
    const std::wstring left = item.text.substr(0, tab);
    Gdiplus::RectF area = RectF(item.rect);
    area.X += item.ScaledF(kTextLeft);
    // The width was measured for these texts; rounding must not push the last character out.
    area.Width -= item.ScaledF(kTextLeft);
    graphics.DrawString(left.c_str(), static_cast<INT>(left.size()), font, area, &format, &brush);
    if (tab == std::wstring::npos) return;
    // The part after the tab is right-aligned and ends kTextRight short of the edge, so the
    // submenu arrow keeps its room.
    area.Width -= item.ScaledF(kTextRight);
    const std::wstring right = item.text.substr(tab + 1);
    format.SetAlignment(Gdiplus::StringAlignmentFar);
    graphics.DrawString(right.c_str(), static_cast<INT>(right.size()), font, area, &format, &brush);
}

void DrawCheckDot(Gdiplus::Graphics& graphics, const Item& item) {
    const bool grayed = (item.state & MF_GRAYED) != 0;
    const float height = static_cast<float>(item.rect.bottom - item.rect.top);
    const float dotSize = item.ScaledF(kDotSize);
    // Centred in the strip and one pixel right: at 96 DPI, (25 - 9) / 2 + 1 = 9.
    const float x = (item.ScaledF(kStripWidth) - dotSize) / 2.0F + item.ScaledF(1);
    const float y = static_cast<float>(item.rect.top) + (height - item.ScaledF(10)) / 2;
    const Gdiplus::SolidBrush dot(Gdiplus::Color(ToArgb(RGB(0, 0, 0), grayed ? 60 : 140)));
    graphics.FillEllipse(&dot, x, y, dotSize, dotSize);
    const Gdiplus::SolidBrush shine(Gdiplus::Color(ToArgb(RGB(255, 255, 255), 210)));
    graphics.FillEllipse(&shine, x + item.ScaledF(2), y + item.ScaledF(2), item.ScaledF(3), item.ScaledF(3));
}

void DrawSubmenuArrow(Gdiplus::Graphics& graphics, const Item& item, const Gdiplus::Color& colour) {
    // The arrow points right, with its tip 10 in from the item's right edge and 4 above and below
    // the middle.
    const float right = static_cast<float>(item.rect.right) - item.ScaledF(10);
    const float middle = static_cast<float>(item.rect.top + item.rect.bottom) / 2;
    const float half = item.ScaledF(4);
    const Gdiplus::PointF arrow[] = {{right - half, middle - half}, {right, middle}, {right - half, middle + half}};
    const Gdiplus::SolidBrush brush(colour);
    graphics.FillPolygon(&brush, arrow, 3);
}

void DrawItem(Gdiplus::Graphics& graphics, const Item& item) {
    if (item.state & MF_SEPARATOR) {
        const Gdiplus::Pen line(kSeparator);
        const auto y = static_cast<float>(item.rect.top + item.Scaled(3));
        graphics.DrawLine(&line, item.ScaledF(kBarLeft), y, static_cast<float>(item.rect.right), y);
        return;
    }
    const bool grayed = (item.state & MF_GRAYED) != 0;
    const bool highlighted = (item.state & MF_HILITE) != 0;
    Gdiplus::Color text(ToArgb(RGB(0, 0, 0), grayed ? 110 : 210));
    if (highlighted) {
        RECT bar = item.rect;
        bar.left += item.Scaled(kBarLeft);
        bar.right = item.rect.right - item.Scaled(kBarShortening - kBarLeft);
        const Gdiplus::SolidBrush fill(kHighlight);
        graphics.FillRectangle(&fill, RectF(bar));
        // On the highlight bar the text turns white, or a faint black when grayed.
        text = grayed ? Gdiplus::Color(ToArgb(RGB(0, 0, 0), 70)) : Gdiplus::Color(ToArgb(RGB(255, 255, 255), 230));
    }
    if (item.state & MF_CHECKED) DrawCheckDot(graphics, item);
    // The arrow takes the text colour when grayed, and otherwise a fixed translucent black.
    if (item.submenu) DrawSubmenuArrow(graphics, item, grayed ? text : Gdiplus::Color(ToArgb(RGB(0, 0, 0), 140)));
    DrawText(graphics, item, text);
}
}  // namespace

int MenuWidthNeeded(HMENU menu, int dpi) {
    Gdiplus::Font* font = ToolkitFont(dpi);
    if (!font) return 0;
    // Measures on the screen DC; the Graphics lives in the inner block so it is destroyed before
    // ReleaseDC.
    const HDC screen = ::GetDC(nullptr);
    float widest = 0;
    {
        Gdiplus::Graphics graphics(screen);
        const int count = ::GetMenuItemCount(menu);
        for (int position = 0; position < count; ++position) {
            const std::wstring wide = MenuItemText(menu, position);
            Gdiplus::RectF bounds;
            graphics.MeasureString(wide.c_str(), static_cast<INT>(wide.size()), font, Gdiplus::PointF(0, 0), &bounds);
            const float gap =
                wide.find(L'\t') == std::wstring::npos ? 0.0F : static_cast<float>(ScaleToDpi(kShortcutGap, dpi));
            if (bounds.Width + gap > widest) widest = bounds.Width + gap;
        }
    }
    ::ReleaseDC(nullptr, screen);
    // The widest text is truncated: at 96 DPI a widest of 120.6 gives 32 + 120 + 30 = 182.
    return ScaleToDpi(kTextLeft, dpi) + static_cast<int>(widest) + ScaleToDpi(kTextRight, dpi);
}

void PaintMenu(HWND menuWindow, HMENU menu, Canvas& canvas) {
    const SIZE size = canvas.Size();
    // GDI+ writes straight into the canvas's pixels, alpha and all.
    Gdiplus::Bitmap pixels(size.cx, size.cy, size.cx * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(canvas.Bits()));
    Gdiplus::Graphics graphics(&pixels);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    graphics.Clear(kBackground);
    const Gdiplus::Pen border(kBorder);
    // Width and height less one keep the border's right and bottom edges inside the canvas.
    graphics.DrawRectangle(&border, 0, 0, size.cx - 1, size.cy - 1);
    const Gdiplus::SolidBrush strip(kStrip);
    const int dpi = DpiOfWindow(menuWindow);
    // The strip starts inside the border and leaves out its top and bottom rows.
    graphics.FillRectangle(&strip, 1, 1, ScaleToDpi(kStripWidth, dpi), size.cy - 2);
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        Item item;
        item.dpi = dpi;
        if (ReadItem(menuWindow, menu, position, item)) DrawItem(graphics, item);
    }
}
