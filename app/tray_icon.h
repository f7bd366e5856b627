#pragma once
#include <windows.h>

// Message the tray icon sends to the main window.
inline constexpr UINT kTrayMessage = WM_APP + 1;

void SetTrayIcon(HWND owner);
void RemoveTrayIcon(HWND owner);
// The icon, or its removal, as "不显示托盘图标" asks.
void ApplyTrayIconSetting(HWND owner);
// Broadcast by the shell when the taskbar is (re)created: Explorer restarted, or started after this
// program. Every icon of the notification area is gone then and must be added again.
[[nodiscard]] UINT TaskbarCreatedMessage();
// Lets the shell's broadcast reach `owner` even when this program runs with higher rights.
void HearTaskbarCreated(HWND owner);
