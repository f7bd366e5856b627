#pragma once
// The rule editors' window picker: press the mouse on the cross-hair picture box, drag the
// cross-hair over a window and let go; while dragging, every move reports the window under it.
#include <windows.h>

#include <functional>

#include "toolkit/handles.h"

class WindowPicker {
public:
    // `box` is the picture box (a form picture box, which reports its mouse to the window);
    // `onPick` gets the window under the cursor at each move of a drag.
    void Attach(HWND box, std::function<void(HWND)> onPick);
    // WM_LBUTTONDOWN, WM_MOUSEMOVE or WM_LBUTTONUP of the box.
    void OnMouse(UINT message);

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
