#pragma once
#include <windows.h>

// Message the tray icon sends to the main window.
inline constexpr UINT kTrayMessage = WM_APP + 1;

void SetTrayIcon(HWND owner);
void RemoveTrayIcon(HWND owner);
// The icon, or its removal, as "不显示托盘图标" asks.
void ApplyTrayIconSetting(HWND owner);
