#pragma once
// The program's open popup menu, seen and worked from outside.
#include <windows.h>

#include <functional>

// The visible popup menu window, or null once `timeoutMs` passed.
[[nodiscard]] HWND WaitForMenuWindow(DWORD timeoutMs = 10000);
// Whether the menu shows the toolkit's blue highlight bar.
[[nodiscard]] bool MenuShowsHighlight(HWND menu);
// Chooses the selectable item `index` (0 the first; separators do not count) with the mouse. False
// when the menu did not answer.
[[nodiscard]] bool ChooseMenuItem(HWND menu, int index);
// Opens a menu with `open` (which returns its window) and chooses its item `index`. An activation
// change still in flight (a window of the program just closed) may shut the menu before the click;
// it is opened again, up to three times. False when the menu never took the choice.
[[nodiscard]] bool ChooseFromMenu(const std::function<HWND()>& open, int index);
// Pops up the program's tray menu as a right click on its icon does.
[[nodiscard]] HWND OpenTrayMenu(HWND main);
