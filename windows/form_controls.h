#pragma once
// One window per control kind, of the standard or common control class that kind maps to.
#include <windows.h>

#include "windows/form_template.h"

// Where a control goes: the window it is a child of and its place in that window's client area, in
// pixels at the window's DPI.
struct ControlPlacement {
    HWND parent = nullptr;
    int left = 0;
    int top = 0;
};

// The control's window with its font, texts, columns or tab items, its size and font scaled from
// the row's 96-DPI figures to `dpi`; nullptr when it cannot be made. Not for timers and common
// dialogs, which have no window.
[[nodiscard]] HWND CreateFormControl(const ControlSpec& row, const ControlPlacement& at, int id, int dpi);
// Moves a control made from `row` to `at` in its parent and gives it the size, font and column
// widths of `dpi`; its text, selection and scroll position stay.
void RescaleFormControl(HWND control, const ControlSpec& row, POINT at, int dpi);
// A page of a tab control: a panel over the whole of the tab control, shown only for page 0.
[[nodiscard]] HWND CreateTabPage(HWND tab, int index, int id);
// The page again over the whole of its tab control, after the tab control changed size.
void FitTabPage(HWND page);
