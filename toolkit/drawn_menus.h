#pragma once
// Every popup menu of this thread is painted by the toolkit: translucent, with a grey icon strip,
// a blue highlight bar, check dots and submenu arrows. The system still runs the menu (keys,
// mouse, choice); the toolkit only paints it. Nothing system-wide is changed for it.
#include <windows.h>

// Catching menus starts with the first framed window and stops with the last.
void StartDrawingMenus();
void StopDrawingMenus();

// While it lives, the menu hook is lifted. Under Wine a thread hook costs trips to the window
// server on every message the thread sends, so work that sends thousands of messages to its own
// controls (filling a long list) runs without it; no menu can open while the thread is busy there.
class MenuHookPause {
public:
    MenuHookPause();
    ~MenuHookPause();
    MenuHookPause(const MenuHookPause&) = delete;
    MenuHookPause& operator=(const MenuHookPause&) = delete;

private:
    bool lifted_ = false;
};

// While it lives, the menu keeps the system's own look: a framed window's system menu.
class SystemLookMenu {
public:
    explicit SystemLookMenu(HMENU menu);
    ~SystemLookMenu();
    SystemLookMenu(const SystemLookMenu&) = delete;
    SystemLookMenu& operator=(const SystemLookMenu&) = delete;
};

// Whether a menu window is painted by the toolkit.
[[nodiscard]] bool IsDrawnMenu(HWND menuWindow);
