#pragma once
// One window per control kind, of the standard or common control class that kind maps to.
#include <windows.h>

#include "windows/form_template.h"

// Where a control goes: the window it is a child of and its place in that window's client area.
struct ControlPlacement {
    HWND parent = nullptr;
    int left = 0;
    int top = 0;
};

// The control's window with its font, texts, columns or tab items; nullptr when it cannot be
// made. Not for timers and common dialogs, which have no window.
[[nodiscard]] HWND CreateFormControl(const ControlSpec& row, const ControlPlacement& at, int id);
// A page of a tab control: a panel over the whole of the tab control, shown only for page 0.
[[nodiscard]] HWND CreateTabPage(HWND tab, int index, int id);
