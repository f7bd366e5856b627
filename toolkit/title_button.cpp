/*
 * Paints the title-bar buttons of a drawn window and works out where they sit. Each TitleButton is
 * a DrawnControl holding one title_bit. Its Paint either draws the window icon or cuts the
 * button's glyph from the shared title-button sprite. The sprite column is chosen by the control's
 * look and, for maximize, by whether the window is zoomed. The glyph is then blended at the
 * control's fade level. LayOutTitleButtons puts close at the right edge and the other present
 * buttons leftwards, with all sizes scaled from 96 DPI.
 */
#include "toolkit/title_button.h"

#include <objidl.h>
#include <gdiplus.h>

#include <array>

#include "toolkit/toolkit_start.h"

namespace {
// Glyph widths in 96-DPI sprite pixels: the close glyph is wider than the others.
constexpr int kCloseWidth = 39;
constexpr int kButtonWidth = 28;
constexpr int kSpriteTop = 2;
// Opacity out of 255: 102 for the normal look, 153 for any other look, and 51 for a disabled
// button.
constexpr int kNormalLevel = 102;
constexpr int kActiveLevel = 153;
constexpr int kDisabledLevel = 51;

// Columns of the sprite: normal, hover and pressed glyph of each button.
struct SpriteColumns {
    unsigned bit;
    // Left edge of each of the bit's three glyphs, indexed by the ControlLook value.
    std::array<int, 3> x;
};
constexpr std::array<SpriteColumns, 6> kColumns{{
    {title_bit::kClose, {0, 40, 80}},
    {title_bit::kMaximize, {120, 149, 178}},
    {title_bit::kMinimize, {294, 323, 352}},
    {title_bit::kMenu, {381, 410, 439}},
    {title_bit::kSkin, {468, 497, 526}},
    {title_bit::kSpare, {555, 584, 613}},
}};
// A zoomed window's maximize button shows these restore glyphs instead.
constexpr std::array<int, 3> kRestoreColumns{207, 236, 265};

// Right to left after the close button.
constexpr std::array<unsigned, 5> kLeftwards{title_bit::kMaximize, title_bit::kMinimize, title_bit::kMenu,
                                             title_bit::kSkin, title_bit::kSpare};

// Returns -1 for a bit with no sprite column, such as kIcon or kCaption, and Paint then draws
// nothing. The look indexes the three columns directly, so it must be one of the first three
// ControlLook values.
int SpriteX(unsigned bit, ControlLook look, bool zoomed) {
    const auto column = static_cast<size_t>(look);
    if (bit == title_bit::kMaximize && zoomed) return kRestoreColumns[column];
    for (const SpriteColumns& columns : kColumns) {
        if (columns.bit == bit) return columns.x[column];
    }
    return -1;
}

void DrawIcon(Gdiplus::Graphics& graphics, HICON icon, const RECT& rect) {
    if (!icon) return;
    // DrawIconEx needs a device context, so the one GDI+ holds is borrowed and released before the
    // Graphics is used again.
    const HDC dc = graphics.GetHDC();
    ::DrawIconEx(dc, rect.left, rect.top, icon, rect.right - rect.left, rect.bottom - rect.top, 0, nullptr, DI_NORMAL);
    graphics.ReleaseHDC(dc);
}
}  // namespace

// For example, 5 pixels at 96 DPI; a maximised window has no margin.
int FrameMargin(bool zoomed, int dpi) { return zoomed ? 0 : ScaleToDpi(5, dpi); }

TitleButton::TitleButton(int handle, unsigned bit, const RECT& rect, HICON icon)
    : DrawnControl(handle, rect), bit_(bit), icon_(icon) {
    SetLook(ControlLook::Normal);
}

int TitleButton::LevelOf(ControlLook look) const { return look == ControlLook::Normal ? kNormalLevel : kActiveLevel; }

void TitleButton::Paint(Gdiplus::Graphics& graphics, bool zoomed) const {
    const RECT& rect = Rect();
    if (bit_ == title_bit::kIcon) {
        DrawIcon(graphics, icon_, rect);
        return;
    }
    const ScaledPicture picture = TitleButtonSprite(Dpi());
    Gdiplus::Bitmap* sprite = picture.image;
    // A disabled button always shows its normal glyph, at the disabled opacity.
    const ControlLook look = Disabled() ? ControlLook::Normal : Look();
    const int x = SpriteX(bit_, look, zoomed);
    if (!sprite || x < 0) return;
    // The matrix scales only alpha: the normal level 102 gives 0.4.
    const float opacity = static_cast<float>(Disabled() ? kDisabledLevel : FadeLevel()) / 255.0F;
    Gdiplus::ColorMatrix fade{{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, opacity, 0}, {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&fade);
    const int width = bit_ == title_bit::kClose ? kCloseWidth : kButtonWidth;
    // Scaled from the nearer of the 1x and 2x glyphs with a filter that keeps their edges smooth.
    if (Dpi() != kBaseDpi) graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    // The source rectangle is in the sprite's own pixels, so the 96-DPI figures are multiplied by
    // its factor. With the 2x sprite, the close glyph is read at x 0, y 4, 78 by 38 pixels.
    const int factor = picture.factor;
    graphics.DrawImage(sprite, Gdiplus::Rect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                       x * factor, kSpriteTop * factor, width * factor, kTitleButtonHeight * factor, Gdiplus::UnitPixel,
                       &attributes);
}

// Places come in this order: close, then the kLeftwards buttons, then the icon. Bits with no
// place, such as kCaption, are skipped.
std::vector<TitleButtonPlace> LayOutTitleButtons(unsigned set, int windowWidth, bool zoomed, int dpi) {
    const int margin = FrameMargin(zoomed, dpi);
    const int top = margin + ScaleToDpi(1, dpi);
    const int height = ScaleToDpi(kTitleButtonHeight, dpi);
    const int closeWidth = ScaleToDpi(kCloseWidth, dpi);
    const int buttonWidth = ScaleToDpi(kButtonWidth, dpi);
    std::vector<TitleButtonPlace> places;
    // At 96 DPI on an unzoomed window 500 wide, right is 500 - 5 - 3 = 492. Close then spans 453
    // to 492 and maximize 425 to 453, from top 6 to 25.
    int right = windowWidth - margin - ScaleToDpi(3, dpi);
    if (set & title_bit::kClose) {
        places.push_back({title_bit::kClose, {right - closeWidth, top, right, top + height}});
        right -= closeWidth;
    }
    for (const unsigned bit : kLeftwards) {
        if (!(set & bit)) continue;
        places.push_back({bit, {right - buttonWidth, top, right, top + height}});
        right -= buttonWidth;
    }
    if (set & title_bit::kIcon) {
        // At 96 DPI unzoomed, the icon sits 11 pixels in from the top left and is 16 pixels
        // square.
        const int iconAt = margin + ScaleToDpi(6, dpi);
        const int iconSize = ScaleToDpi(kIconSize, dpi);
        places.push_back({title_bit::kIcon, {iconAt, iconAt, iconAt + iconSize, iconAt + iconSize}});
    }
    return places;
}
