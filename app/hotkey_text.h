#pragma once
// The hotkey box of the settings center: what a key press or release makes of the text shown.
// Modifier flags as "功能键" stores them: 1 Ctrl, 2 Shift, 4 Alt.
#include <string>
#include <string_view>

inline constexpr int kCtrlFlag = 1;
inline constexpr int kShiftFlag = 2;
inline constexpr int kAltFlag = 4;
// What the box and "热键字符" show when there is no hotkey.
inline constexpr char kNoHotkeyText[] = "无";

// The text after a key goes down with these modifiers held; it is both shown and kept for the
// next key. A held modifier replaces the text with its prefix ("Ctrl + "), a named key follows a
// pending prefix or stands alone.
std::string HotkeyTextAfterKeyDown(std::string_view inProgress, int flags, int virtualKey);

struct HotkeyRelease {
    std::string inProgress;
    std::string shown;
};
// A key going up: only modifiers were pressed (the text ends in a space), so there is no hotkey.
HotkeyRelease HotkeyTextAfterKeyUp(std::string_view inProgress);

// The key's name in the hotkey text ("A", "F3", "空格", "←"); empty for keys without one.
std::string HotkeyKeyName(int virtualKey);

// A key pressed without Ctrl, Shift or Alt would fire whenever it is typed anywhere; only the
// function keys are safe alone.
bool IsBareHotkey(int flags, int virtualKey);
// The text means that no hotkey is set.
bool IsNoHotkeyText(std::string_view text);
