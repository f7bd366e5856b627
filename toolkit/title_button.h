#pragma once
// The buttons of a framed window's title bar, one bit each in a window's title-button set.
#include <windows.h>

#include <vector>

#include "toolkit/drawn_control.h"

namespace title_bit {
inline constexpr unsigned kIcon = 1;
inline constexpr unsigned kCaption = 2;  // caption text; no window here sets it
inline constexpr unsigned kClose = 4;
inline constexpr unsigned kMaximize = 8;
inline constexpr unsigned kMinimize = 16;
inline constexpr unsigned kMenu = 32;
inline constexpr unsigned kSkin = 64;
inline constexpr unsigned kSpare = 128;
}  // namespace title_bit

// At 96 DPI.
inline constexpr int kTitleButtonHeight = 19;
inline constexpr int kIconSize = 16;

class TitleButton : public DrawnControl {
public:
    // The icon button (title_bit::kIcon) shows `icon`; the others their glyph from the sprite.
    TitleButton(int handle, unsigned bit, const RECT& rect, HICON icon = nullptr);
    [[nodiscard]] unsigned Bit() const { return bit_; }
    void Paint(Gdiplus::Graphics& graphics, bool zoomed) const override;

protected:
    [[nodiscard]] int LevelOf(ControlLook look) const override;

private:
    unsigned bit_;
    HICON icon_;
};

struct TitleButtonPlace {
    unsigned bit;
    RECT rect;
};

// Where the buttons of `set` sit on a window `windowWidth` wide: close first at the right, then
// maximize, minimize, menu, skin and spare leftwards with no gap; the icon at the top left. Sizes
// are those at 96 DPI scaled to `dpi`.
[[nodiscard]] std::vector<TitleButtonPlace> LayOutTitleButtons(unsigned set, int windowWidth, bool zoomed,
                                                               int dpi = kBaseDpi);
// The frame leaves this margin around a window that is not maximized.
[[nodiscard]] int FrameMargin(bool zoomed, int dpi = kBaseDpi);
