#pragma once
#include <windows.h>

inline constexpr int kFirstHotkeyId = 33001;

// The program's one hotkey, registered on the main window as "软件热键" describes it. It can be let
// go for a while and taken back as it was: while the settings center's hotkey box has the focus, so
// that the keys the user presses there reach the box instead of hiding the program.
class AppHotkey {
public:
    // Registers the stored hotkey. False when none is registered (switched off, "无", or taken by
    // another program); the program then has no hotkey for this run.
    bool Register(HWND mainWindow);
    void Unregister();
    void Suspend();
    // Takes the hotkey back as it was registered; silent when another program took it meanwhile.
    void Resume();
    // The identifier WM_HOTKEY brings, or 0 when none was registered.
    [[nodiscard]] int Id() const { return id_; }

private:
    HWND window_ = nullptr;
    int id_ = 0;
    UINT modifiers_ = 0;
    UINT key_ = 0;
    bool suspended_ = false;
};

// "功能键" flags (1 Ctrl, 2 Shift, 4 Alt) as RegisterHotKey modifiers.
UINT HotkeyModifiers(int flags);
