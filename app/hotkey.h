#pragma once
#include <windows.h>

inline constexpr int kFirstHotkeyId = 33001;

// Registers the stored hotkey on the main window, as "软件热键" describes it. Returns the hotkey
// identifier, or 0 when none is registered (switched off, "无", or taken by another program).
int RegisterAppHotkey(HWND mainWindow);
void UnregisterAppHotkey(HWND mainWindow, int id);
// "功能键" flags (1 Ctrl, 2 Shift, 4 Alt) as RegisterHotKey modifiers.
UINT HotkeyModifiers(int flags);
