// The mouse and keyboard on a framed window: hover, press and click of the drawn controls, drag by
// any free spot, double-click maximize, the system menu on the icon and access keys.
#include <windowsx.h>

#include "toolkit/drawn_menus.h"
#include "toolkit/frame.h"
#include "toolkit/tooltip.h"

namespace {
// A double-click this close to the top toggles maximize.
constexpr int kDoubleClickBand = 24;
}

DrawnControl* Frame::HitTest(POINT point) const {
    // Later controls are drawn over earlier ones.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if ((*it)->Contains(point)) return it->get();
    }
    return nullptr;
}

void Frame::SetLook(DrawnControl* control, ControlLook look) {
    if (!control || control->Look() == look) return;
    control->SetLook(look);
    Redraw(control);
    if (control->Fading()) StartAnimation();
}

void Frame::MouseMove(POINT point) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
        trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
    }
    DrawnControl* hit = HitTest(point);
    if (pressed_) {
        // Pressed, the control shows whether letting go now would click it.
        SetLook(pressed_, hit == pressed_ ? ControlLook::Pressed : ControlLook::Normal);
        return;
    }
    if (hit && hit->Disabled()) hit = nullptr;
    if (hit != hovered_) {
        SetLook(hovered_, ControlLook::Normal);
        hovered_ = hit;
        SetLook(hovered_, ControlLook::Hover);
        RefreshTooltipTool(window_);
        SetTooltipText(window_, hovered_ ? hovered_->TooltipText() : std::string());
    }
    if (hovered_ && hovered_->Cursor()) ::SetCursor(hovered_->Cursor());
}

bool Frame::ButtonDown(POINT point, bool doubleClick) {
    // A click on the frame takes the focus from other programs' windows, not from our own controls.
    const HWND focus = ::GetFocus();
    if (focus != window_ && !::IsChild(window_, focus)) ::SetFocus(window_);
    DrawnControl* hit = HitTest(point);
    if (hit) {
        if (hit->Disabled()) return true;
        pressed_ = hit;
        ::SetCapture(window_);
        SetLook(hit, ControlLook::Pressed);
        return true;
    }
    if (doubleClick) {
        const TitleButton* maximize = TitleButtonOf(title_bit::kMaximize);
        if (point.y <= Scaled(kDoubleClickBand) && maximize && !maximize->Disabled()) {
            RunTitleButton(title_bit::kMaximize);
        }
        return true;
    }
    if (options_.noBackgroundDrag || Zoomed()) return false;
    POINT screen = point;
    ::ClientToScreen(window_, &screen);
    ::SendMessageA(window_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    return true;
}

void Frame::ButtonUp(POINT point) {
    DrawnControl* pressed = pressed_;
    pressed_ = nullptr;
    ::ReleaseCapture();
    DrawnControl* hit = HitTest(point);
    SetLook(pressed, hit == pressed ? ControlLook::Hover : ControlLook::Normal);
    hovered_ = hit == pressed ? pressed : nullptr;
    if (hit == pressed) Click(*pressed);
}

void Frame::CaptureLost() {
    if (!pressed_) return;
    SetLook(pressed_, ControlLook::Normal);
    pressed_ = nullptr;
}

void Frame::MouseLeave() {
    trackingLeave_ = false;
    if (pressed_) return;  // the capture still reports the mouse
    SetLook(hovered_, ControlLook::Normal);
    hovered_ = nullptr;
    SetTooltipText(window_, {});
}

void Frame::ShowSystemMenu(const DrawnControl& icon) {
    const HMENU menu = ::GetSystemMenu(window_, FALSE);
    if (!menu) return;
    POINT at{icon.Rect().left, icon.Rect().bottom};
    ::ClientToScreen(window_, &at);
    // The chosen command comes back here, so the window's own commands are never mistaken for it.
    const SystemLookMenu systemLook(menu);
    const UINT command = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0,
                                          window_, nullptr);
    if (command) ::PostMessageA(window_, WM_SYSCOMMAND, command, 0);
}

bool Frame::PressAccessKey(WPARAM key) {
    for (const auto& control : controls_) {
        if (control->AccessKey() && static_cast<WPARAM>(control->AccessKey()) == key && !control->Disabled()) {
            Click(*control);
            return true;
        }
    }
    return false;
}

void Frame::Click(DrawnControl& control) {
    const int handle = control.ControlHandle();
    const auto* button = dynamic_cast<const TitleButton*>(&control);
    if (button) RunTitleButton(button->Bit());
    // The callback may open a modal window, or destroy this one; nothing of the frame is used after.
    if (callback_) {
        const FrameEventCallback callback = callback_;
        callback(handle, button ? FrameEvent::TitleButton : FrameEvent::Control);
    }
}

void Frame::RunTitleButton(unsigned bit) {
    switch (bit) {
    case title_bit::kClose:
        ::PostMessageA(window_, WM_CLOSE, 0, 0);
        break;
    case title_bit::kMaximize:
        ::PostMessageA(window_, WM_SYSCOMMAND, Zoomed() ? SC_RESTORE : SC_MAXIMIZE, 0);
        break;
    case title_bit::kMinimize:
        if (!::IsIconic(window_)) ::PostMessageA(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    default:
        break;
    }
}
