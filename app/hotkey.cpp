#include "app/hotkey.h"

#include <cstdlib>
#include <string>

#include "toolkit/settings_file.h"

UINT HotkeyModifiers(int flags) {
    UINT modifiers = 0;
    if (flags & 1) modifiers |= MOD_CONTROL;
    if (flags & 2) modifiers |= MOD_SHIFT;
    if (flags & 4) modifiers |= MOD_ALT;
    return modifiers;
}

int RegisterAppHotkey(HWND mainWindow) {
    // Only an explicit "0" switches the hotkey on at start-up.
    if (ReadSetting(setting::kHotkey, setting::kHotkeyOff) != "0") return 0;
    const int flags = std::atoi(ReadSetting(setting::kHotkey, setting::kHotkeyModifiers).c_str());
    const int key = std::atoi(ReadSetting(setting::kHotkey, setting::kHotkeyKey).c_str());
    const std::string text = ReadSetting(setting::kHotkey, setting::kHotkeyText);
    if (text.empty() || text == "无") return 0;
    return ::RegisterHotKey(mainWindow, kFirstHotkeyId, HotkeyModifiers(flags), static_cast<UINT>(key))
               ? kFirstHotkeyId
               : 0;
}

void UnregisterAppHotkey(HWND mainWindow, int id) {
    if (id != 0) ::UnregisterHotKey(mainWindow, id);
}
