/*
 * Forwards each call to the frame already attached to a window handle, and answers false, 0 or
 * nothing when the window has no frame. AttachFrame either reskins an existing frame or attaches a
 * new one with the given options. The other calls find title buttons by their bit or drawn
 * controls by their handle, change them, and redraw only the control that changed.
 */
#include "toolkit/window_frame.h"

#include "toolkit/decoded_image.h"
#include "toolkit/files.h"
#include "toolkit/frame.h"

bool AttachFrame(HWND window, std::string_view skinBytes, const FrameOptions& options) {
    // A window that already has a frame keeps its frame and its options; only the skin changes,
    // and it is redrawn at once.
    if (Frame* frame = Frame::Of(window)) {
        frame->SetSkin(skinBytes, true);
        return true;
    }
    return Frame::Attach(window, skinBytes, options) != nullptr;
}

bool ApplySkinToWindow(HWND window, const std::string& imagePath, const FrameOptions& options) {
    std::string bytes;
    // A failed read discards whatever it left in `bytes`, so the window is framed with an empty
    // skin rather than not at all.
    if (!ReadWholeFileUpTo(imagePath, bytes, kMaxImageFileBytes)) bytes.clear();
    return AttachFrame(window, bytes, options);
}

bool HasFrame(HWND window) { return Frame::Of(window) != nullptr; }

bool SetFrameSkin(HWND window, std::string_view skinBytes, bool redraw) {
    Frame* frame = Frame::Of(window);
    if (!frame) return false;
    frame->SetSkin(skinBytes, redraw);
    return true;
}

bool SetTitleButton(HWND window, unsigned bit, bool disabled) {
    Frame* frame = Frame::Of(window);
    TitleButton* button = frame ? frame->TitleButtonOf(bit) : nullptr;
    if (!button) return false;
    button->SetDisabled(disabled);
    frame->Redraw(button);
    return true;
}

bool SetTitleButton(HWND window, unsigned bit, const std::string& tooltip) {
    Frame* frame = Frame::Of(window);
    TitleButton* button = frame ? frame->TitleButtonOf(bit) : nullptr;
    if (!button) return false;
    button->SetTooltipText(tooltip);
    return true;
}

unsigned TitleButtonBit(HWND window, int control) {
    const Frame* frame = Frame::Of(window);
    // dynamic_cast tells a title button apart from the other drawn controls that Control returns;
    // a nav button's handle gives 0.
    const auto* button = frame ? dynamic_cast<const TitleButton*>(frame->Control(control)) : nullptr;
    return button ? button->Bit() : 0;
}

void SetFrameEventCallback(HWND window, FrameEventCallback callback) {
    if (Frame* frame = Frame::Of(window)) frame->SetEventCallback(std::move(callback));
}

void SetFrameMessageFilter(HWND window, FrameMessageFilter filter, bool enable) {
    // Disabling passes null, so the frame keeps no filter at all rather than one that always
    // passes.
    if (Frame* frame = Frame::Of(window)) frame->SetMessageFilter(enable ? std::move(filter) : nullptr);
}

int CreateNavButton(HWND window, const NavButtonSpec& spec) {
    Frame* frame = Frame::Of(window);
    return frame ? frame->AddNavButton(spec) : 0;
}

void SetNavChecked(HWND window, int control, bool checked, bool repaint) {
    Frame* frame = Frame::Of(window);
    DrawnControl* button = frame ? frame->Control(control) : nullptr;
    // An unchanged state returns before the redraw, so repeated calls cost no painting.
    if (!button || button->Checked() == checked) return;
    button->SetChecked(checked);
    if (repaint) frame->Redraw(button);
}

bool NavChecked(HWND window, int control) {
    const Frame* frame = Frame::Of(window);
    const DrawnControl* button = frame ? frame->Control(control) : nullptr;
    return button && button->Checked();
}

std::size_t FrameCanvasBytes(HWND window) {
    const Frame* frame = Frame::Of(window);
    return frame ? frame->CanvasBytes() : 0;
}

bool FrameAnimating(HWND window) {
    const Frame* frame = Frame::Of(window);
    return frame && frame->Animating();
}
