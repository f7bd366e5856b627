#pragma once
// The rule editors' window picker: press the mouse on the cross-hair picture box, drag the
// cross-hair over a window and let go; while dragging, every move reports the window under it.
#include <windows.h>

#include <functional>
#include <string>

#include "toolkit/handles.h"

// The full path of the executable whose process owns `window`: the first module of the process's
// module snapshot. "" when there is no window or no snapshot.
std::string ExePathOfWindow(HWND window);

class WindowPicker {
public:
    // `box` is the picture box (a form picture box, which reports its mouse to the window);
    // `onPick` gets the window under the cursor at each move of a drag.
    void Attach(HWND box, std::function<void(HWND)> onPick);
    // WM_LBUTTONDOWN, WM_MOUSEMOVE or WM_LBUTTONUP of the box.
    void OnMouse(UINT message);
    [[nodiscard]] bool Dragging() const { return dragging_; }

private:
    void Start();
    void Pick() const;
    void Stop();

    HWND box_ = nullptr;
    std::function<void(HWND)> onPick_;
    IconHandle crossHair_;
    IconHandle pointer_;
    bool dragging_ = false;
};
