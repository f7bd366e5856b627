#pragma once
// What the builder remembers about each control it made, kept with the control's window so the
// helpers need nothing but the HWND. The window owns it and frees it when it is destroyed.
#include <windows.h>

#include <memory>
#include <string>

#include "windows/form_images.h"
#include "windows/form_template.h"

struct ControlState {
    ControlKind kind = ControlKind::Label;
    bool handCursor = false;
    bool clickable = false;  // labels that report their release
    HCURSOR cursor = nullptr;  // set at run time; wins over the hand cursor
    bool hovering = false;
    COLORREF textColour = 0;
    std::string imageName;
    std::string hoverImageName;
    WindowImage image;
    WindowImage hoverImage;
    // The pictures at twice the size (name "_2x"), decoded the first time a window at 150 % or more
    // draws them; empty when there are none.
    bool looked2x = false;
    WindowImage image2x;
    WindowImage hoverImage2x;
};

[[nodiscard]] bool AttachControlState(HWND control, std::unique_ptr<ControlState> state);
// nullptr for windows the builder did not make.
[[nodiscard]] ControlState* ControlStateOf(HWND control);
