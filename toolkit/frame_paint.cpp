// How a framed window is painted: the skin and the panels once into the background canvas, the
// drawn controls over it into the composed canvas, and that copied to the screen.
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>

#include "toolkit/colour.h"
#include "toolkit/decoded_image.h"
#include "toolkit/frame.h"
#include "toolkit/rounded_rect.h"
#include "toolkit/window_dpi.h"

namespace {
// Where the skin's own background colour is read, as a share of its width and height.
constexpr double kBackgroundSpot = 0.85;
constexpr int kBackgroundRadius = 7;

COLORREF SkinColour(Gdiplus::Bitmap& skin) {
    const SIZE size = ImageSize(skin);
    Gdiplus::Color colour;
    const auto x = static_cast<INT>(size.cx * kBackgroundSpot);
    const auto y = static_cast<INT>(size.cy * kBackgroundSpot);
    if (skin.GetPixel(x, y, &colour) != Gdiplus::Ok) return ::GetSysColor(COLOR_WINDOW);
    return colour.ToCOLORREF();
}

Gdiplus::Rect GdiplusRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}
}  // namespace

// The skin covers the window as it does at 96 DPI: at another scale it is enlarged or reduced by the
// same factor as every figure, smoothly, so that the title band of the picture stays behind the
// title buttons.
void Frame::DrawSkin(Gdiplus::Graphics& graphics, Gdiplus::Bitmap& skin, SIZE size) const {
    const SIZE skinSize = ImageSize(skin);
    if (dpi_ == kBaseDpi) {
        const int width = std::min(size.cx, skinSize.cx);
        const int height = std::min(size.cy, skinSize.cy);
        graphics.DrawImage(&skin, Gdiplus::Rect(0, 0, width, height), 0, 0, width, height, Gdiplus::UnitPixel);
        return;
    }
    const int width = std::min<int>(size.cx, Scaled(skinSize.cx));
    const int height = std::min<int>(size.cy, Scaled(skinSize.cy));
    const auto sourceWidth = static_cast<Gdiplus::REAL>(width) * kBaseDpi / static_cast<Gdiplus::REAL>(dpi_);
    const auto sourceHeight = static_cast<Gdiplus::REAL>(height) * kBaseDpi / static_cast<Gdiplus::REAL>(dpi_);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    // Clamped at the edges so the filter does not fade the picture's border into the background.
    Gdiplus::ImageAttributes edges;
    edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    const Gdiplus::RectF target(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
    graphics.DrawImage(&skin, target, 0, 0, sourceWidth, sourceHeight, Gdiplus::UnitPixel, &edges);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeDefault);
}

void Frame::PaintBackground() {
    if (!background_.Valid()) return;
    const SIZE size = background_.Size();
    // Decoded only while painting: the canvas keeps what is needed, the skin would double it.
    const DecodedImage skin = DecodeImage(skinBytes_);
    backgroundColour_ = options_.background ? *options_.background
                                            : (skin ? SkinColour(*skin) : ::GetSysColor(COLOR_WINDOW));
    const Gdiplus::Color colour(ToArgb(backgroundColour_));
    Gdiplus::Graphics graphics(background_.Dc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (options_.cornerSize == 1) {
        graphics.Clear(Gdiplus::Color(1, 255, 255, 255));
    } else {
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        const auto inset = static_cast<float>(FrameMargin(Zoomed(), dpi_));
        const Gdiplus::RectF body(inset, inset, static_cast<float>(size.cx) - 2 * inset - 1,
                                  static_cast<float>(size.cy) - 2 * inset - 1);
        Gdiplus::GraphicsPath path;
        AddRoundedRect(path, body, static_cast<float>(Scaled(kBackgroundRadius)));
        const Gdiplus::SolidBrush fill(colour);
        const Gdiplus::Pen outline(colour);
        graphics.FillPath(&fill, &path);
        graphics.DrawPath(&outline, &path);
    }
    if (skin) DrawSkin(graphics, *skin, size);
    // Panels hold controls that paint over them: exactly the colour, not blended with the skin.
    const Gdiplus::SolidBrush panelFill(Gdiplus::Color(255, GetRValue(backgroundColour_), GetGValue(backgroundColour_),
                                                       GetBValue(backgroundColour_)));
    for (const RECT& panel : options_.panels) {
        graphics.FillRectangle(&panelFill, GdiplusRect(ScaleRectToDpi(panel, dpi_)));
    }
}

void Frame::Compose(const RECT& area) {
    if (!composed_.Valid()) return;
    ::BitBlt(composed_.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, background_.Dc(),
             area.left, area.top, SRCCOPY);
    Gdiplus::Graphics graphics(composed_.Dc());
    graphics.SetClip(GdiplusRect(area));
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const bool zoomed = Zoomed();
    for (const auto& control : controls_) {
        RECT overlap{};
        if (::IntersectRect(&overlap, &control->Rect(), &area)) control->Paint(graphics, zoomed);
    }
}

void Frame::Redraw(const DrawnControl* control) {
    if (control) {
        Compose(control->Rect());
        ::InvalidateRect(window_, &control->Rect(), FALSE);
        return;
    }
    const SIZE size = composed_.Size();
    Compose({0, 0, size.cx, size.cy});
    // Transparent controls paint what lies behind them again too.
    ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Frame::Paint() {
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(window_, &paint);
    if (!dc) return;
    CopyToDc(dc, paint.rcPaint);
    ::EndPaint(window_, &paint);
}

// An empty `area` copies what the DC's clipping lets through.
void Frame::CopyToDc(HDC dc, const RECT& area) const {
    RECT copy = area;
    if (::IsRectEmpty(&copy) && ::GetClipBox(dc, &copy) == ERROR) return;
    if (!composed_.Valid()) {
        // Out of memory for the canvas: the plain background colour, never garbage.
        const HBRUSH brush = ::CreateSolidBrush(backgroundColour_);
        ::FillRect(dc, &copy, brush);
        ::DeleteObject(brush);
        return;
    }
    ::BitBlt(dc, copy.left, copy.top, copy.right - copy.left, copy.bottom - copy.top, composed_.Dc(), copy.left,
             copy.top, SRCCOPY);
}
