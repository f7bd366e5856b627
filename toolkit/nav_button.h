#pragma once
// The large picture buttons of the main window: a picture over a caption, a soft highlight under
// the mouse and when checked.
#include <windows.h>

#include <string>
#include <string_view>

#include "toolkit/decoded_image.h"
#include "toolkit/drawn_control.h"

struct NavButtonSpec {
    std::string caption;  // "&" marks the next character as the access key
    RECT rect{};          // at 96 DPI; the frame scales it to its window's DPI
    std::string_view pictureBytes;
    // The same picture at twice the size, for 150 % and more; kept as bytes until a window there
    // draws it. Empty: the picture is scaled.
    std::string_view pictureBytes2x;
    COLORREF textColour = RGB(0, 0, 0);
    int textAlpha = 210;
};

class NavButton : public DrawnControl {
public:
    NavButton(int handle, const NavButtonSpec& spec);
    void Paint(Gdiplus::Graphics& graphics, bool zoomed) const override;
    void SetDpi(int dpi) override;

protected:
    [[nodiscard]] int LevelOf(ControlLook look) const override;

private:
    void PaintBackground(Gdiplus::Graphics& graphics) const;
    void PaintPictureAndCaption(Gdiplus::Graphics& graphics) const;

    RECT baseRect_;
    std::wstring caption_;
    DecodedImage picture_;
    std::string_view picture2xBytes_;
    DecodedImage picture2x_;
    std::uint32_t textArgb_;
};
