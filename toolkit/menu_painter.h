#pragma once
// How a drawn popup menu looks: one picture of the whole menu window, alpha included.
#include <windows.h>

#include "toolkit/canvas.h"

// Paints `menu`, shown in `menuWindow`, into the canvas (the window's size) with pre-multiplied
// alpha, ready for UpdateLayeredWindow; at the menu window's DPI.
void PaintMenu(HWND menuWindow, HMENU menu, Canvas& canvas);
// The width the menu needs for its texts in the toolkit's font, which may be wider than the
// system's menu font it was measured with; at `dpi`.
[[nodiscard]] int MenuWidthNeeded(HMENU menu, int dpi);
