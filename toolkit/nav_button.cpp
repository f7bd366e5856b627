/*
 * Paints a picture button as a drawn control. It draws three rounded layers whose shading follows
 * the state (disabled, hover, pressed, checked or normal), faded by the control's fade level, then
 * a picture with a centred caption under it. The constructor strips the access marker from the
 * caption and registers an ASCII access key. SetDpi rescales from the 96-DPI rectangle and decodes
 * the 2x picture the first time a DPI needs it. LevelOf gives the base class each look's level
 * from the same shading table.
 */
#include "toolkit/nav_button.h"

#include <objidl.h>
#include <gdiplus.h>

#include "toolkit/code_page_text.h"
#include "toolkit/colour.h"
#include "toolkit/rounded_rect.h"
#include "toolkit/toolkit_start.h"
#include "toolkit/window_dpi.h"

namespace {
// A colour and the alpha it has at full opacity; Faded scales that alpha down while the highlight
// fades in.
struct Layer {
    COLORREF colour;
    int alpha;
};

// The three layers of a state: the outer rounded rectangle, the inner one, and a gradient from
// the first alpha at the top to the second at the bottom over the inner rectangle.
struct Shading {
    Layer outer;
    Layer inner;
    COLORREF gradient;
    int gradientFrom;
    int gradientTo;
    // What LevelOf returns for a look; only the normal, hover and pressed levels are read.
    int level;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// All alphas are 0, so an unchecked button at rest paints no background at all.
constexpr Shading kNormal{{kBlack, 0}, {kWhite, 0}, kWhite, 0, 0, 51};
constexpr Shading kChecked{{kBlack, 80}, {kWhite, 120}, kWhite, 80, 20, 51};
constexpr Shading kHover{{kBlack, 80}, {kWhite, 120}, kWhite, 100, 10, 153};
// The gradient runs the other way from hover, 10 at the top to 120 at the bottom, so a pressed
// button is lit from below.
constexpr Shading kPressed{{kBlack, 80}, {kWhite, 80}, kWhite, 10, 120, 153};
// Equal gradient alphas give a flat grey fill rather than a gradient.
constexpr Shading kDisabled{{kBlack, 20}, {kWhite, 50}, RGB(236, 236, 236), 100, 100, 204};

// All five figures are 96-DPI pixels that pass through Scaled() before use.
constexpr int kPictureInset = 4;
constexpr int kCaptionGap = 6;
constexpr int kCaptionShortening = 10;
constexpr int kOuterRadius = 7;
constexpr int kInnerRadius = 5;

// Drops the "&" markers; the character after the first one is the access key.
std::wstring StripAccessMarker(const std::wstring& caption, wchar_t& key) {
    // A doubled "&&" yields one literal "&" and sets no key, and a lone "&" at the end is kept.
    // For example, "E&xit" gives "Exit" with key 'x', "A&&B" gives "A&B" with key 0, and "&a&b"
    // gives "ab" with key 'a'.
    std::wstring shown;
    key = 0;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) {
            ++i;
            if (!key && caption[i] != L'&') key = caption[i];
        }
        shown += caption[i];
    }
    return shown;
}

Gdiplus::Color Faded(const Layer& layer, float opacity) {
    // The scaled alpha is truncated; hover's outer alpha 80 at opacity 0.5 becomes 40.
    return Gdiplus::Color(ToArgb(layer.colour, static_cast<int>(static_cast<float>(layer.alpha) * opacity)));
}

Gdiplus::RectF RectOf(const RECT& rect) {
    // Width and height are one less than the RECT's, so the path's right and bottom edges land on
    // the last pixel inside it; a RECT of 0,0,100,50 becomes 0,0,99,49.
    return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right - rect.left - 1),
            static_cast<float>(rect.bottom - rect.top - 1)};
}
}  // namespace

NavButton::NavButton(int handle, const NavButtonSpec& spec)
    : DrawnControl(handle, spec.rect), baseRect_(spec.rect), picture_(DecodeImage(spec.pictureBytes)),
      picture2xBytes_(spec.pictureBytes2x),
      textArgb_(ToArgb(spec.textColour, spec.textAlpha)) {
    wchar_t key = 0;
    caption_ = StripAccessMarker(WidenForDisplay(spec.caption), key);
    // Letters are uppercased only in a-z, and only keys below 0x80 are passed on; a caption
    // without a marker passes 0.
    if (key >= L'a' && key <= L'z') key = static_cast<wchar_t>(key - L'a' + L'A');
    if (key < 0x80) SetAccessKey(static_cast<char>(key));
    SetLook(ControlLook::Normal);
}

void NavButton::SetDpi(int dpi) {
    DrawnControl::SetDpi(dpi);
    // Scaling from baseRect_ rather than the current rectangle keeps rounding from compounding
    // over repeated DPI changes.
    Move(ScaleRectToDpi(baseRect_, dpi));
    // The 2x bitmap is decoded once and then kept. With no 2x bytes it stays empty and the 1x
    // picture is scaled instead.
    if (PictureFactorFor(dpi) == 2 && !picture2x_ && !picture2xBytes_.empty()) picture2x_ = DecodeImage(picture2xBytes_);
}

// Checked and disabled have no level of their own here; they fall to the normal level, 51.
int NavButton::LevelOf(ControlLook look) const {
    switch (look) {
    case ControlLook::Hover:
        return kHover.level;
    case ControlLook::Pressed:
        return kPressed.level;
    default:
        return kNormal.level;
    }
}

void NavButton::Paint(Gdiplus::Graphics& graphics, bool /*zoomed*/) const {
    PaintBackground(graphics);
    PaintPictureAndCaption(graphics);
}

void NavButton::PaintBackground(Gdiplus::Graphics& graphics) const {
    // Disabled wins over everything, and hover and pressed win over checked, so a checked button
    // under the mouse shows the hover shading.
    const Shading* shading = &kNormal;
    if (Disabled()) {
        shading = &kDisabled;
    } else if (Look() == ControlLook::Hover) {
        shading = &kHover;
    } else if (Look() == ControlLook::Pressed) {
        shading = &kPressed;
    } else if (Checked()) {
        shading = &kChecked;
    }
    // The highlight fades in under the mouse; at rest it shows whole.
    const float opacity = Look() == ControlLook::Normal ? 1.0F : static_cast<float>(FadeLevel()) / 255.0F;
    const Gdiplus::RectF outer = RectOf(Rect());
    // One scaled pixel of inset on each side, so the inner rectangle is two pixels narrower and
    // shorter than the outer one.
    const auto inset = static_cast<float>(Scaled(1));
    const Gdiplus::RectF inner(outer.X + inset, outer.Y + inset, outer.Width - 2 * inset, outer.Height - 2 * inset);

    Gdiplus::GraphicsPath outerPath;
    AddRoundedRect(outerPath, outer, static_cast<float>(Scaled(kOuterRadius)));
    const Gdiplus::SolidBrush outerBrush(Faded(shading->outer, opacity));
    graphics.FillPath(&outerBrush, &outerPath);

    Gdiplus::GraphicsPath innerPath;
    AddRoundedRect(innerPath, inner, static_cast<float>(Scaled(kInnerRadius)));
    const Gdiplus::SolidBrush innerBrush(Faded(shading->inner, opacity));
    graphics.FillPath(&innerBrush, &innerPath);

    // The gradient spans the inner rectangle top to bottom and is painted over the inner fill,
    // confined to the inner path. At a fade level of 128 the hover gradient starts at about 50
    // instead of 100.
    const Gdiplus::LinearGradientBrush gradient(
        inner, Faded({shading->gradient, shading->gradientFrom}, opacity),
        Faded({shading->gradient, shading->gradientTo}, opacity), Gdiplus::LinearGradientModeVertical);
    graphics.FillPath(&gradient, &innerPath);
}

void NavButton::PaintPictureAndCaption(Gdiplus::Graphics& graphics) const {
    const RECT& rect = Rect();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int pictureInset = Scaled(kPictureInset);
    const int captionGap = Scaled(kCaptionGap);
    int pictureHeight = 0;
    // The nearer of the 1x and 2x pictures, scaled the rest of the way.
    const bool twice = PictureFactorFor(Dpi()) == 2 && picture2x_;
    Gdiplus::Bitmap* picture = twice ? picture2x_.get() : picture_.get();
    if (picture) {
        // A 2x bitmap's height is halved back to 96-DPI units before scaling, so a 96-pixel 2x
        // picture counts as 48.
        pictureHeight = Scaled(static_cast<int>(picture->GetHeight()) / (twice ? 2 : 1));
        if (Dpi() != kBaseDpi) graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        // The picture is stretched across the button between the two insets, and its height is the
        // scaled picture height.
        graphics.DrawImage(picture, Gdiplus::Rect(rect.left + pictureInset, rect.top + pictureInset,
                                                  width - 2 * pictureInset, pictureHeight));
    }
    Gdiplus::Font* font = ToolkitFont(Dpi());
    // Without a font or a caption only the picture is shown.
    if (!font || caption_.empty()) return;
    const int captionTop = rect.top + pictureHeight + captionGap;
    const Gdiplus::RectF area(static_cast<float>(rect.left), static_cast<float>(captionTop), static_cast<float>(width),
                              static_cast<float>(height - pictureHeight - captionGap - Scaled(kCaptionShortening)));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    // NoWrap keeps the caption on one line, and NoClip lets it spill past the box rather than be
    // cut off.
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsNoWrap);
    const Gdiplus::SolidBrush text{Gdiplus::Color(textArgb_)};
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    graphics.DrawString(caption_.c_str(), static_cast<INT>(caption_.size()), font, area, &format, &text);
}
