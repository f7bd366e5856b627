/*
 * Keeps a built form laid out for its window's DPI. SetScaledClientSize turns the template's
 * client size, scaled, into an outer window size using the window's current styles and menu, then
 * resizes without moving. FormScaling copies the template and the name-to-window map and
 * subclasses the window with itself as reference data; WM_DPICHANGED then reaches Rescale, which
 * resizes the client and places every mapped control at its scaled position plus the offsets of
 * its containers. The subclass goes at WM_NCDESTROY or in the destructor, whichever comes first,
 * and subclassed_ stops a second removal.
 */
#include "windows/form_dpi.h"

#include <commctrl.h>

#include "toolkit/dpi_scale.h"
#include "windows/form_controls.h"

namespace {
constexpr UINT_PTR kSubclassId = 0x50445049;  // "PDPI"
}

bool SetScaledClientSize(HWND window, const FormTemplate& form, int dpi) {
    RECT bounds{0, 0, ScaleToDpi(form.clientWidth, dpi), ScaleToDpi(form.clientHeight, dpi)};
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE));
    // The rectangle starts at the origin, so after the frame is added, right minus left is the
    // whole outer width.
    if (!::AdjustWindowRectEx(&bounds, style, ::GetMenu(window) != nullptr, exStyle)) return false;
    return ::SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

FormScaling::FormScaling(HWND window, const FormTemplate& form, std::map<std::string, HWND, std::less<>> controls,
                         int dpi)
    : window_(window), form_(form), controls_(std::move(controls)), dpi_(dpi) {
    // The object's address is stored in the window, so it must outlive the subclass; copying is
    // deleted for the same reason.
    subclassed_ = ::SetWindowSubclass(window_, &FormScaling::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

FormScaling::~FormScaling() {
    if (subclassed_) ::RemoveWindowSubclass(window_, &FormScaling::Subclass, kSubclassId);
}

LRESULT CALLBACK FormScaling::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self) {
    auto* scaling = reinterpret_cast<FormScaling*>(self);
    if (message == WM_DPICHANGED) {
        // The frame, which sees the message first, has already taken the suggested rectangle.
        scaling->Rescale(LOWORD(wParam));
        return 0;
    }
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &FormScaling::Subclass, id);
        // Cleared so that the destructor does not remove the subclass from a window that is
        // already gone.
        scaling->subclassed_ = false;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// Group boxes and panels hold their controls on the same window, placed relative to themselves;
// a tab page is a window of its own.
POINT FormScaling::ContainerOffset(std::string_view parent) const {
    if (parent.empty()) return {0, 0};
    for (const ControlSpec& control : form_.controls) {
        if (control.name != parent) continue;
        // A name that matches a control which cannot hold controls, or matches none (a tab page),
        // adds no offset.
        if (!CanHoldControls(control.kind)) break;
        // Offsets add up along the chain: a group box at left 10 inside one at left 5 gives its
        // controls the scaled 10 plus the scaled 5.
        const POINT outer = ContainerOffset(control.parent);
        return {outer.x + ScaleToDpi(control.left, dpi_), outer.y + ScaleToDpi(control.top, dpi_)};
    }
    return {0, 0};
}

void FormScaling::Rescale(int dpi) {
    if (dpi <= 0) return;
    // Set before the loop, because ContainerOffset scales with dpi_.
    dpi_ = dpi;
    (void)SetScaledClientSize(window_, form_, dpi);
    for (const ControlSpec& control : form_.controls) {
        const auto found = controls_.find(control.name);
        if (found == controls_.end()) continue;
        const POINT offset = ContainerOffset(control.parent);
        const POINT at{offset.x + ScaleToDpi(control.left, dpi), offset.y + ScaleToDpi(control.top, dpi)};
        RescaleFormControl(found->second, control, at, dpi);
        for (const TabPage& page : control.pages) {
            if (const auto pageWindow = controls_.find(page.name); pageWindow != controls_.end()) {
                // Each page window is fitted only after its tab control has been moved and sized.
                FitTabPage(pageWindow->second);
            }
        }
    }
}
