/*
 * Builds the text that the hotkey box shows as keys go down and up. On a key going down, the text
 * starts from a prefix chosen by the held flags, or by a modifier key just pressed, and the key's
 * name is appended when the text ends in a space. On a key going up, a text still ending in a
 * space becomes the no-hotkey text.
 */
#include "app/hotkey_text.h"

#include <array>

namespace {
constexpr int kShiftKey = 16;
constexpr int kCtrlKey = 17;
constexpr int kAltKey = 18;
constexpr int kF1 = 112;
constexpr int kF12 = 123;

// Flags 0, or above 7, give no prefix, and the text is left as it was.
const char* PrefixOfFlags(int flags) {
    switch (flags) {
    case 7: return "Ctrl + Shift + Alt + ";
    case 3: return "Ctrl + Shift + ";
    case 5: return "Ctrl + Alt + ";
    case 6: return "Shift + Alt + ";
    case 1: return "Ctrl + ";
    case 2: return "Shift + ";
    case 4: return "Alt + ";
    default: return nullptr;
    }
}

// A modifier key whose own flag is not yet among the held ones: its prefix includes it.
const char* PrefixOfModifierKey(int virtualKey, int flags) {
    struct Row {
        int key;
        int flags;
        const char* prefix;
    };
    // A row matches only on the exact key and flags. A Ctrl press whose own bit is already in the
    // flags finds no row, so the prefix from PrefixOfFlags stands.
    constexpr std::array<Row, 7> kRows{{
        {kCtrlKey, 0, "Ctrl + "},
        {kCtrlKey, 2, "Ctrl + Shift + "},
        {kCtrlKey, 4, "Ctrl + Alt + "},
        {kCtrlKey, 6, "Ctrl + Shift + Alt + "},
        {kShiftKey, 0, "Shift + "},
        {kShiftKey, 4, "Shift + Alt + "},
        {kAltKey, 0, "Alt + "},
    }};
    for (const Row& row : kRows) {
        if (row.key == virtualKey && row.flags == flags) return row.prefix;
    }
    return nullptr;
}

const char* NameOfOtherKey(int virtualKey) {
    struct Row {
        int key;
        const char* name;
    };
    constexpr std::array<Row, 18> kRows{{
        {32, "空格"}, {37, "←"}, {38, "↑"}, {39, "→"}, {40, "↓"}, {106, "*"}, {107, "+"},
        {186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"}, {192, "`"},
        {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"},
    }};
    for (const Row& row : kRows) {
        if (row.key == virtualKey) return row.name;
    }
    return nullptr;
}
}  // namespace

std::string HotkeyKeyName(int virtualKey) {
    // Digit and letter virtual-key codes equal their ASCII characters, so the code itself is the
    // name.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        return std::string(1, static_cast<char>(virtualKey));
    }
    if (virtualKey >= kF1 && virtualKey <= kF12) {
        std::string name = "F";
        // For example, 114 gives 114 - 112 + 1 = 3, so the name is "F3".
        name += std::to_string(virtualKey - kF1 + 1);
        return name;
    }
    const char* name = NameOfOtherKey(virtualKey);
    return name ? name : "";
}

std::string HotkeyTextAfterKeyDown(std::string_view inProgress, int flags, int virtualKey) {
    std::string text(inProgress);
    if (const char* prefix = PrefixOfFlags(flags)) text = prefix;
    if (const char* prefix = PrefixOfModifierKey(virtualKey, flags)) text = prefix;
    const std::string name = HotkeyKeyName(virtualKey);
    // Example: Ctrl held (flags 1) and A (65) pressed gives "Ctrl + " then "Ctrl + A". Ctrl alone
    // has an empty name, so it leaves just "Ctrl + ". A key pressed with flags 0 after "Ctrl + A"
    // shows its name alone.
    if (!text.empty() && text.back() == ' ') return text + name;
    return name;
}

HotkeyRelease HotkeyTextAfterKeyUp(std::string_view inProgress) {
    if (!inProgress.empty() && inProgress.back() == ' ') return {"", kNoHotkeyText};
    return {std::string(inProgress), std::string(inProgress)};
}

bool IsBareHotkey(int flags, int virtualKey) {
    return (flags & (kCtrlFlag | kShiftFlag | kAltFlag)) == 0 && (virtualKey < kF1 || virtualKey > kF12);
}

bool IsNoHotkeyText(std::string_view text) { return text.empty() || text == kNoHotkeyText; }
