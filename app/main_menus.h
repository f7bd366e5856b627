#pragma once
// The tray icon's clicks and the items of the two menus of the main window.
#include <windows.h>

#include <string_view>

class MainWindow;

// A mouse message from the tray icon: left click shows the window, right click pops up the menu.
void HandleTrayEvent(MainWindow& window, LPARAM mouseMessage);
// Pops up one of the main window's menus at the cursor and runs the chosen item.
void PopUpMenu(MainWindow& window, std::string_view menu);
// Runs the item with this caption ("显示软件", "退出", ...).
void RunMenuItem(MainWindow& window, std::string_view caption);
// Always-on-top as the window, the menu check mark and "主窗口置顶" agree on it.
void SetAlwaysOnTop(MainWindow& window, bool on);
