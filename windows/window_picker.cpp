#include "windows/window_picker.h"

#include <utility>

#include "toolkit/window_dpi.h"
#include "windows/form_builder.h"
#include "windows/form_cursors.h"

namespace {
// The box's picture doubles as the dragging cursor, whose hot spot is the cross-hair's centre.
constexpr char kCrossHairImage[] = "picker_crosshair";
constexpr POINT kCrossHairHotSpot{15, 16};
constexpr char kPointerImage[] = "picker_pointer";
constexpr POINT kPointerHotSpot{6, 0};
}  // namespace

void WindowPicker::Attach(HWND box, std::function<void(HWND)> onPick) {
    box_ = box;
    onPick_ = std::move(onPick);
    // Cursors at the box's scale, like the picture it shows.
    const int dpi = DpiOfWindow(box);
    crossHair_ = MakeColourCursor(kCrossHairImage, kCrossHairHotSpot, dpi);
    pointer_ = MakeTwoColourCursor(kPointerImage, kPointerHotSpot, dpi);
}

void WindowPicker::OnMouse(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
        Start();
        break;
    case WM_MOUSEMOVE:
        if (dragging_) Pick();
        break;
    case WM_LBUTTONUP:
        if (dragging_) Stop();
        break;
    default:
        break;
    }
}

// The cross-hair leaves the box and follows the mouse. While the box has the capture no
// WM_SETCURSOR arrives, so the cursor is set here as well.
void WindowPicker::Start() {
    dragging_ = true;
    SetControlCursor(box_, crossHair_.Get());
    ::SetCursor(crossHair_.Get());
    SetImageButtonPictures(box_, "", "");
    ::SetCapture(box_);
}

void WindowPicker::Pick() const {
    POINT cursor{};
    if (!::GetCursorPos(&cursor)) return;
    onPick_(::WindowFromPoint(cursor));
}

void WindowPicker::Stop() {
    ::ReleaseCapture();
    dragging_ = false;
    SetControlCursor(box_, pointer_.Get());
    SetImageButtonPictures(box_, kCrossHairImage, "");
}
