#pragma once
// The program's open popup menu, seen and worked from outside.
#include <windows.h>

// The visible popup menu window, or null once `timeoutMs` passed.
[[nodiscard]] HWND WaitForMenuWindow(DWORD timeoutMs = 10000);
// Whether the menu shows the toolkit's blue highlight bar.
[[nodiscard]] bool MenuShowsHighlight(HWND menu);
// Chooses the selectable item `index` (0 the first; separators do not count) with the mouse. False
// when the menu did not answer.
[[nodiscard]] bool ChooseMenuItem(HWND menu, int index);
