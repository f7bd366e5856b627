#pragma once
// Keys pressed as a user presses them: they reach the window with the keyboard focus, in any
// process.
#include <windows.h>

void PressKey(WORD key);
void PressKeys(WORD key, int times);
// A modifier held while a key is pressed (Ctrl + F3): through the system's hotkey table first,
// as a user's keys go. False when the system did not take all four key events.
bool PressChord(WORD modifier, WORD key);
