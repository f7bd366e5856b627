/*
 * Gives an existing window a drawn frame by replacing its window procedure; each Frame is found
 * from its HWND through a process-wide map, and the window property is set as well. Every message
 * passes through Dispatch: the frame's own handling first, then the optional filter, then the
 * window's previous procedure. Attach registers the frame, subclasses the window, creates the
 * title buttons, then lays out and paints; WM_DESTROY runs Detach, which undoes this. The object
 * is deleted only when the outermost message of its window returns, counted by depth_. LayOut
 * sizes both canvases, moves the title buttons, sets the rounded region and repaints the
 * background.
 */
#include "toolkit/frame.h"

#include <windowsx.h>

#include <unordered_map>

#include "toolkit/drawn_menus.h"
#include "toolkit/toolkit_start.h"
#include "toolkit/tooltip.h"
#include "toolkit/window_dpi.h"

namespace {
constexpr char kFrameProperty[] = "addr_wnd";
// Checked in WM_TIMER, so the window's other timers still reach its own procedure.
constexpr UINT_PTR kAnimationTimer = 444660;
// Figures at 96 DPI, scaled with Scaled in FillMinMaxInfo.
constexpr int kExtraCloseWidth = 11;
constexpr int kMinimumSpare = 40;
constexpr int kMinimumHeight = 40;

// Handles are unique in the process, so one callback can tell the controls of all windows apart.
int NextControlHandle() {
    // The first handle given out is 1.
    static int last = 0;
    return ++last;
}

// Every message of a framed window looks its frame up, so from memory: reading the window property
// is a trip to the window server under Wine. The property is still set, for whoever looks at it.
std::unordered_map<HWND, Frame*>& Frames() {
    // Entries are added in Attach and erased in Detach.
    static std::unordered_map<HWND, Frame*> frames;
    return frames;
}

// Icon, caption and close are always set; maximize and minimize follow the style bits. Example:
// WS_MINIMIZEBOX without WS_MAXIMIZEBOX gives icon, caption, close and minimize.
unsigned DefaultTitleButtons(HWND window) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
    unsigned set = title_bit::kIcon | title_bit::kCaption | title_bit::kClose;
    if (style & WS_MAXIMIZEBOX) set |= title_bit::kMaximize;
    if (style & WS_MINIMIZEBOX) set |= title_bit::kMinimize;
    return set;
}
}  // namespace

// value_or evaluates its argument eagerly, so the style is read even when the options give the
// buttons.
Frame::Frame(HWND window, std::string_view skinBytes, const FrameOptions& options)
    : window_(window), skinBytes_(skinBytes), options_(options),
      titleButtons_(options.titleButtons.value_or(DefaultTitleButtons(window))), dpi_(DpiOfWindow(window)) {}

Frame* Frame::Of(HWND window) {
    const auto found = Frames().find(window);
    return found == Frames().end() ? nullptr : found->second;
}

Frame* Frame::Attach(HWND window, std::string_view skinBytes, const FrameOptions& options) {
    // A window that is invalid or already framed gets nullptr, so a window is never subclassed
    // twice.
    if (!::IsWindow(window) || Of(window)) return nullptr;
    auto* frame = new Frame(window, skinBytes, options);
    // When the property cannot be set, the frame is deleted before the window has been changed in
    // any way.
    if (!::SetPropA(window, kFrameProperty, frame)) {
        delete frame;
        return nullptr;
    }
    Frames()[window] = frame;
    ::SetWindowLongPtrA(window, GWL_STYLE, ::GetWindowLongPtrA(window, GWL_STYLE) | WS_SYSMENU);
    // The map entry exists before the procedure is swapped, so the first message reaching
    // WindowProc finds the frame. previous_ serves CallWindowProcA and the restore in Detach.
    frame->previous_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Frame::WindowProc)));
    frame->CreateTitleButtons();
    AddTooltipTool(window);
    // Paired with StopDrawingMenus in Detach.
    StartDrawingMenus();
    // laidOutSize_ starts at zero, so this first LayOut always sizes the canvases before Redraw
    // composes them.
    frame->LayOut();
    frame->Redraw(nullptr);
    return frame;
}

void Frame::CreateTitleButtons() {
    // Called only for its effect of giving the window its own copy of the system menu; the handle
    // is not kept.
    if (titleButtons_ & title_bit::kIcon) (void)::GetSystemMenu(window_, FALSE);
    const HICON icon = reinterpret_cast<HICON>(::GetClassLongPtrA(window_, GCLP_HICONSM));
    // Every place gets a fresh handle, and only the icon button receives the icon, which may be
    // null.
    for (const TitleButtonPlace& place : LayOutTitleButtons(titleButtons_, WindowSize().cx, Zoomed(), dpi_)) {
        controls_.push_back(std::make_unique<TitleButton>(NextControlHandle(), place.bit, place.rect,
                                                          place.bit == title_bit::kIcon ? icon : nullptr));
        controls_.back()->SetDpi(dpi_);
    }
}

LRESULT CALLBACK Frame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Frame* frame = Of(window);
    // Once the map entry is erased, messages still routed here fall to DefWindowProcA.
    if (!frame) return ::DefWindowProcA(window, message, wParam, lParam);
    ++frame->depth_;
    const LRESULT result = frame->Dispatch(message, wParam, lParam);
    // A message may destroy the window, nested deep inside another; the frame goes last.
    if (--frame->depth_ == 0 && frame->detached_) delete frame;
    return result;
}

LRESULT Frame::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = previous_;
    if (message == WM_DESTROY) {
        // The window's own procedure handles WM_DESTROY while the frame is still attached; Detach
        // follows.
        const LRESULT result = ::CallWindowProcA(previous, window_, message, wParam, lParam);
        Detach();
        return result;
    }
    if (message == WM_DPICHANGED) {
        // The frame, then the window's own controls, are made again at the new scale, and only the
        // end of it is shown.
        ::SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
        // LOWORD of wParam is the new DPI and lParam points to the suggested rectangle; the frame
        // is rescaled before the window procedure remakes its own controls.
        ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        const LRESULT result = ::CallWindowProcA(previous, window_, message, wParam, lParam);
        // If the window procedure destroyed the window, nothing of it is touched after.
        if (detached_) return result;
        ::SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
        Redraw(nullptr);
        return 0;
    }
    RelayTooltipEvent(window_, message, wParam, lParam);
    LRESULT result = 0;
    // HandleOwn runs before the filter, so a filter cannot stop layout or painting, but its result
    // wins. Example: WM_SIZE is handled, and a filter returning 5 makes the message return 5.
    const bool handled = HandleOwn(message, wParam, lParam, result);
    // A click callback may destroy the window inside HandleOwn; after that, neither the filter nor
    // the previous procedure runs.
    if (detached_) return result;
    if (filter_) {
        const LRESULT filtered = filter_(window_, message, wParam, lParam);
        if (filtered != kPassMessage) return filtered;
    }
    if (handled) return result;
    return ::CallWindowProcA(previous, window_, message, wParam, lParam);
}

bool Frame::HandleOwn(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_SIZE:
        // Returned as handled, so the previous procedure does not see WM_SIZE unless the filter
        // returns kPassMessage for it.
        LayOut();
        Redraw(nullptr);
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_ERASEBKGND:
        // Transparent controls ask for what lies behind them this way, with the origin moved.
        CopyToDc(reinterpret_cast<HDC>(wParam), {});
        // A nonzero result tells the system the background is erased.
        result = 1;
        return true;
    case WM_GETMINMAXINFO:
        FillMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return true;
    case WM_TIMER:
        if (wParam != kAnimationTimer) return false;
        AnimationStep();
        return true;
    case WM_MOUSEMOVE:
        MouseMove(point);
        // Returns false, so the window still receives its mouse moves.
        return false;
    case WM_LBUTTONDOWN:
        return ButtonDown(point, false);
    case WM_LBUTTONDBLCLK:
        return ButtonDown(point, true);
    case WM_LBUTTONUP:
        // Consumed only when a drawn control holds the press.
        if (!pressed_) return false;
        ButtonUp(point);
        return true;
    case WM_RBUTTONDOWN:
        if (DrawnControl* control = HitTest(point); control && TitleButtonBit(window_, control->ControlHandle()) ==
                                                                   title_bit::kIcon) {
            ShowSystemMenu(*control);
            return true;
        }
        return false;
    case WM_CAPTURECHANGED:
        // lParam is the window taking the capture; losing it to another window cancels the press.
        if (reinterpret_cast<HWND>(lParam) != window_) CaptureLost();
        return false;
    case WM_MOUSELEAVE:
        MouseLeave();
        return false;
    case WM_SYSKEYDOWN:
        return PressAccessKey(wParam);
    default:
        return false;
    }
}

// Restoring the procedure sends later messages straight to the window's own one. The callback and
// filter are cleared so nothing runs on them again. hovered_ and pressed_ are cleared before
// controls_ frees what they point to. The object itself is deleted by WindowProc once depth_
// reaches zero.
void Frame::Detach() {
    ::KillTimer(window_, kAnimationTimer);
    ::SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    ::RemovePropA(window_, kFrameProperty);
    Frames().erase(window_);
    RemoveTooltipTool(window_);
    StopDrawingMenus();
    hovered_ = pressed_ = nullptr;
    controls_.clear();
    callback_ = nullptr;
    filter_ = nullptr;
    detached_ = true;
}

SIZE Frame::WindowSize() const {
    RECT rect{};
    ::GetWindowRect(window_, &rect);
    // The whole window rectangle, non-client area included; all layout uses these coordinates.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The canvases follow the window's size; the title buttons its right edge.
void Frame::LayOut() {
    const SIZE size = WindowSize();
    const bool zoomed = Zoomed();
    // An invalid canvas defeats the early return, so each call tries to allocate again.
    if (size.cx == laidOutSize_.cx && size.cy == laidOutSize_.cy && zoomed == laidOutZoomed_ && composed_.Valid()) {
        return;
    }
    laidOutSize_ = size;
    laidOutZoomed_ = zoomed;
    // Both canvases are freed if either fails, so composed_ is never valid without background_;
    // CopyToDc then fills with the plain colour.
    if (!composed_.Resize(size) || !background_.Resize(size)) {
        composed_.Free();
        background_.Free();
    }
    for (const TitleButtonPlace& place : LayOutTitleButtons(titleButtons_, size.cx, zoomed, dpi_)) {
        if (TitleButton* button = TitleButtonOf(place.bit)) button->Move(place.rect);
    }
    SetRoundRegion();
    RefreshTooltipTool(window_);
    PaintBackground();
}

void Frame::SetRoundRegion() {
    const SIZE size = WindowSize();
    const int inset = FrameMargin(Zoomed(), dpi_);
    const int corner = Scaled(options_.cornerSize);
    // CreateRoundRectRgn leaves out its right and bottom edges, hence the +1.
    const HRGN region = ::CreateRoundRectRgn(inset, inset, size.cx - inset + 1, size.cy - inset + 1, corner, corner);
    // The window owns the region once it is set.
    if (region && !::SetWindowRgn(window_, region, TRUE)) ::DeleteObject(region);
}

void Frame::FillMinMaxInfo(MINMAXINFO& info) const {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    info.ptMaxPosition = {work.left, work.top};
    info.ptMaxSize = {work.right, work.bottom - 1};
    int buttons = 0;
    // Counts the title buttons except the icon, 28 units each.
    for (const auto& control : controls_) {
        if (const auto* button = dynamic_cast<const TitleButton*>(control.get()); button &&
                                                                               button->Bit() != title_bit::kIcon) {
            ++buttons;
        }
    }
    const int closeExtra = (titleButtons_ & title_bit::kClose) ? kExtraCloseWidth : 0;
    // Example at 96 DPI with close, maximize and minimize: 3 × 28 + 11 + 40 = 135 wide and 40
    // high.
    info.ptMinTrackSize = {Scaled(28 * buttons + closeExtra + kMinimumSpare), Scaled(kMinimumHeight)};
}

void Frame::ChangeDpi(int dpi, const RECT& suggested) {
    // A DPI of zero or less is ignored.
    if (dpi <= 0) return;
    dpi_ = dpi;
    for (const auto& control : controls_) control->SetDpi(dpi);
    // Laid out again even when the size stays: every figure inside has changed.
    laidOutSize_ = {};
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // When the size stays the same, no WM_SIZE arrives, so this call does the layout; otherwise
    // the nested WM_SIZE has already done it and this call returns early.
    LayOut();
}

DrawnControl* Frame::Control(int handle) const {
    // A handle that matches no control gives nullptr.
    for (const auto& control : controls_) {
        if (control->ControlHandle() == handle) return control.get();
    }
    return nullptr;
}

TitleButton* Frame::TitleButtonOf(unsigned bit) const {
    for (const auto& control : controls_) {
        if (auto* button = dynamic_cast<TitleButton*>(control.get()); button && button->Bit() == bit) return button;
    }
    return nullptr;
}

int Frame::AddNavButton(const NavButtonSpec& spec) {
    // Added last, so it is painted on top and hit-tested first.
    controls_.push_back(std::make_unique<NavButton>(NextControlHandle(), spec));
    controls_.back()->SetDpi(dpi_);
    Redraw(controls_.back().get());
    return controls_.back()->ControlHandle();
}

void Frame::SetSkin(std::string_view skinBytes, bool redraw) {
    // The skin bytes are copied. Only the background canvas is repainted here; the composed canvas
    // waits for Redraw.
    skinBytes_ = skinBytes;
    PaintBackground();
    if (redraw) Redraw(nullptr);
}

void Frame::StartAnimation() {
    if (animating_) return;
    // When SetTimer fails, animating_ stays false, so the next call tries again.
    animating_ = ::SetTimer(window_, kAnimationTimer, kAnimationInterval, nullptr) != 0;
}

void Frame::AnimationStep() {
    bool fading = false;
    for (const auto& control : controls_) {
        // Controls that are not fading are skipped; the timer stops only when no control is still
        // fading after its step.
        if (!control->Fading()) continue;
        control->StepFade();
        Redraw(control.get());
        fading = fading || control->Fading();
    }
    // Idle windows keep no timer ticking.
    if (!fading) {
        ::KillTimer(window_, kAnimationTimer);
        animating_ = false;
    }
}
