#include "popup/window_picker.h"

#include <tlhelp32.h>

#include <utility>

#include "windows/form_builder.h"
#include "windows/form_cursors.h"

namespace {
// The box's picture doubles as the dragging cursor, whose hot spot is the cross-hair's centre.
constexpr char kCrossHairImage[] = "picker_crosshair";
constexpr POINT kCrossHairHotSpot{15, 16};
constexpr char kPointerImage[] = "picker_pointer";
constexpr POINT kPointerHotSpot{6, 0};
// A snapshot of a process that is still loading its modules may fail with ERROR_BAD_LENGTH; it
// succeeds when asked again.
constexpr int kSnapshotTries = 3;

FileHandle ModuleSnapshot(DWORD processId) {
    for (int attempt = 0; attempt < kSnapshotTries; ++attempt) {
        FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId));
        if (snapshot || ::GetLastError() != ERROR_BAD_LENGTH) return snapshot;
    }
    return {};
}
}  // namespace

std::string ExePathOfWindow(HWND window) {
    DWORD processId = 0;
    if (window) ::GetWindowThreadProcessId(window, &processId);
    // Process id 0 would snapshot this program itself.
    if (processId == 0) return {};
    const FileHandle snapshot = ModuleSnapshot(processId);
    if (!snapshot) return {};
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    if (!::Module32First(snapshot.Get(), &module)) return {};
    return module.szExePath;
}

void WindowPicker::Attach(HWND box, std::function<void(HWND)> onPick) {
    box_ = box;
    onPick_ = std::move(onPick);
    crossHair_ = MakeColourCursor(kCrossHairImage, kCrossHairHotSpot);
    pointer_ = MakeTwoColourCursor(kPointerImage, kPointerHotSpot);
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
