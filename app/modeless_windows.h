#pragma once
// What the modeless windows opened from the menus share.
#include <windows.h>

// Centres `window` on the work area of the main window's monitor, above the main window even when that one is always on top.
void PlaceOverMain(HWND window, HWND main);
