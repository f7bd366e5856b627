/*
 * Turns the stored hotkey settings into a system hotkey on the main window, and lets that hotkey
 * be dropped for a while and taken back. Register reads the switch, the modifier flags, the key
 * code and the text. It registers under kFirstHotkeyId and remembers the window, id, modifiers and
 * key. Suspend and Resume reuse that remembered state, with suspended_ telling whether the system
 * currently holds the registration.
 */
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

bool AppHotkey::Register(HWND mainWindow) {
    // Only an explicit "0" switches the hotkey on at start-up.
    if (ReadSetting(setting::kHotkey, setting::kHotkeyOff) != "0") return false;
    const int flags = std::atoi(ReadSetting(setting::kHotkey, setting::kHotkeyModifiers).c_str());
    const int key = std::atoi(ReadSetting(setting::kHotkey, setting::kHotkeyKey).c_str());
    const std::string text = ReadSetting(setting::kHotkey, setting::kHotkeyText);
    if (text.empty() || text == "无") return false;
    if (!::RegisterHotKey(mainWindow, kFirstHotkeyId, HotkeyModifiers(flags), static_cast<UINT>(key))) return false;
    window_ = mainWindow;
    id_ = kFirstHotkeyId;
    modifiers_ = HotkeyModifiers(flags);
    key_ = static_cast<UINT>(key);
    return true;
}

void AppHotkey::Unregister() {
    // While suspended the system no longer holds the registration, so only the id and the flag are
    // reset.
    if (id_ != 0 && !suspended_) ::UnregisterHotKey(window_, id_);
    id_ = 0;
    suspended_ = false;
}

void AppHotkey::Suspend() {
    if (id_ == 0 || suspended_) return;
    ::UnregisterHotKey(window_, id_);
    suspended_ = true;
}

void AppHotkey::Resume() {
    if (id_ == 0 || !suspended_) return;
    suspended_ = false;
    (void)::RegisterHotKey(window_, id_, modifiers_, key_);
}
