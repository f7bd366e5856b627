#pragma once
// The skinned frame every window of the program wears in place of the system's caption and border:
// it paints the window's background from the skin image, draws and runs the title-bar buttons and
// the windowless drawn controls, lets the user drag the window by any free spot, and keeps its
// minimum size. The frame subclasses the window and lives until the window is destroyed.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/nav_button.h"
#include "toolkit/title_button.h"

enum class FrameEvent { TitleButton = 1, Control = 7 };
// Told of clicks: `control` is the handle of the title button or drawn control clicked.
using FrameEventCallback = std::function<void(int control, FrameEvent event)>;

// A message filter returns this to let the message go on.
inline constexpr LRESULT kPassMessage = -1;
using FrameMessageFilter = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

struct FrameOptions {
    // Shown where the skin does not reach; by default the skin's own colour at 85 % of its width
    // and height.
    std::optional<COLORREF> background;
    // title_bit values; by default icon, caption and close, and maximize and minimize when the
    // window style has their boxes.
    std::optional<unsigned> titleButtons;
    bool noBackgroundDrag = false;
    int cornerSize = 5;
    // Areas filled with the background colour over the skin: a window's client panel.
    std::vector<RECT> panels;
};

// Frames `window` and paints it. A skin that is not an image leaves the background colour.
// Attaching to a framed window only changes its skin. False when the frame could not be made.
bool AttachFrame(HWND window, std::string_view skinBytes, const FrameOptions& options = {});
// Reads the image file and frames the window with it; a missing file frames it without a skin.
bool ApplySkinToWindow(HWND window, const std::string& imagePath, const FrameOptions& options = {});
[[nodiscard]] bool HasFrame(HWND window);

// A new skin; with `redraw` the window and its controls are painted again at once.
bool SetFrameSkin(HWND window, std::string_view skinBytes, bool redraw);
// A disabled title button ignores clicks. Both do nothing and return false without that button.
bool SetTitleButton(HWND window, unsigned bit, bool disabled);
bool SetTitleButton(HWND window, unsigned bit, const std::string& tooltip);
// The bit of the title button with that handle; 0 when it is no title button of the window.
[[nodiscard]] unsigned TitleButtonBit(HWND window, int control);

void SetFrameEventCallback(HWND window, FrameEventCallback callback);
// The filter sees each message after the frame and before the window; any result other than
// kPassMessage is the message's result and the window never sees it.
void SetFrameMessageFilter(HWND window, FrameMessageFilter filter, bool enable);

// The new button's handle; 0 when the window has no frame.
[[nodiscard]] int CreateNavButton(HWND window, const NavButtonSpec& spec);
void SetNavChecked(HWND window, int control, bool checked, bool repaint);
[[nodiscard]] bool NavChecked(HWND window, int control);

// Bytes of the off-screen pictures the frame keeps for the window.
[[nodiscard]] std::size_t FrameCanvasBytes(HWND window);
// Whether a drawn animation is running on the window.
[[nodiscard]] bool FrameAnimating(HWND window);
