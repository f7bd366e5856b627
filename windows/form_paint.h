#pragma once
#include <windows.h>

// Draws into `dc`, whose origin is `control`'s client origin, what the top-level window paints
// behind the control: its WM_ERASEBKGND, shifted and clipped to the control.
void PaintWindowBackground(HWND control, HDC dc);
