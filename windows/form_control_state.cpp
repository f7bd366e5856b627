/*
 * Gives each control the builder made a ControlState that the control's window owns, reached two
 * ways: the subclass procedure gets it as its reference data, and the helpers find it through a
 * window property. AttachControlState sets the property first and then the subclass, removing the
 * property again if subclassing fails, and gives up ownership only once both are in place.
 * ControlProc picks the cursor, tracks hovering for image buttons and sends mouse messages on to
 * the top-level window. On WM_NCDESTROY it frees the state and removes both links.
 */
#include "windows/form_control_state.h"

#include <commctrl.h>

#include "windows/form_builder.h"

namespace {
constexpr UINT_PTR kSubclassId = 0x50464d;  // "PFM"
// The state is found through a window property: comctl32 exports GetWindowSubclass by ordinal only.
constexpr char kStateProperty[] = "PelvaneFormControl";

// TME_LEAVE asks for a single WM_MOUSELEAVE; `hovering` stays true until then, so later mouse
// moves do not arm tracking again. Repainting without erasing lets the owner-drawn button switch
// to its hover picture.
void StartHover(HWND control, ControlState& state) {
    state.hovering = true;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, control, 0};
    ::TrackMouseEvent(&track);
    ::InvalidateRect(control, nullptr, FALSE);
}

// Picture boxes report all their mouse; a clickable label its release, which is when some of its
// clicks take effect (STN_CLICKED comes on the button going down).
void ReportPictureMouse(HWND control, const ControlState& state, UINT message) {
    const bool label = state.kind == ControlKind::Label || state.kind == ControlKind::TransparentLabel;
    const bool released = label && state.clickable && message == WM_LBUTTONUP;
    // Only picture boxes and released clickable labels get through; a clickable label's
    // button-down, for example, is not reported. GA_ROOT lets controls on tab pages reach the
    // top-level window.
    if (state.kind != ControlKind::PictureBox && !released) return;
    ::SendMessageA(::GetAncestor(control, GA_ROOT), kFormMouseMessage, static_cast<WPARAM>(::GetDlgCtrlID(control)),
                   static_cast<LPARAM>(message));
}

LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* state = reinterpret_cast<ControlState*>(data);
    switch (message) {
    case WM_SETCURSOR:
        // Only the client area is handled. A cursor set at run time wins over the hand; with
        // neither, the default procedure sets the class cursor.
        if (LOWORD(lParam) == HTCLIENT && (state->cursor || state->handCursor)) {
            ::SetCursor(state->cursor ? state->cursor : ::LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (state->kind == ControlKind::ImageButton && !state->hovering) StartHover(control, *state);
        ReportPictureMouse(control, *state, message);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        ReportPictureMouse(control, *state, message);
        break;
    case WM_MOUSELEAVE:
        state->hovering = false;
        ::InvalidateRect(control, nullptr, FALSE);
        break;
    case WM_NCDESTROY: {
        // The state is freed when this case returns, which is after DefSubclassProc has run, so
        // both links are removed while it is still alive.
        const std::unique_ptr<ControlState> owned(state);
        ::RemovePropA(control, kStateProperty);
        ::RemoveWindowSubclass(control, ControlProc, kSubclassId);
        return ::DefSubclassProc(control, message, wParam, lParam);
    }
    default:
        break;
    }
    return ::DefSubclassProc(control, message, wParam, lParam);
}
}  // namespace

bool AttachControlState(HWND control, std::unique_ptr<ControlState> state) {
    if (!::SetPropA(control, kStateProperty, state.get())) return false;
    if (!::SetWindowSubclass(control, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(state.get()))) {
        ::RemovePropA(control, kStateProperty);
        return false;
    }
    // Ownership passes to the window only after both links exist; on either failure the unique_ptr
    // frees the state.
    state.release();
    return true;
}

ControlState* ControlStateOf(HWND control) {
    // A null HWND and a window without the property both give nullptr.
    return control ? static_cast<ControlState*>(::GetPropA(control, kStateProperty)) : nullptr;
}
