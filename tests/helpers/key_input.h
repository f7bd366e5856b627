#pragma once
// Keys pressed as a user presses them: they reach the window with the keyboard focus, in any
// process.
#include <windows.h>

void PressKey(WORD key);
void PressKeys(WORD key, int times);
