#pragma once
// Real mouse input at screen points, through SendInput, as a user's hand would give it: the
// system routes it to whatever window is under the pointer, in any process.
#include <windows.h>

// Moves the pointer to the screen point; true once the system reports it there.
bool MoveMouseTo(POINT screen);
bool PressMouseAt(POINT screen);
bool ReleaseMouseAt(POINT screen);
bool ClickAt(POINT screen);
bool DoubleClickAt(POINT screen);
// Presses at `from`, moves to `to` in `steps` equal steps, and releases there.
bool DragMouse(POINT from, POINT to, int steps);

// A point of a window given in the window's own coordinates (window rect == client rect for the
// program's borderless windows), on the screen.
POINT ScreenPointOf(HWND window, int x, int y);
