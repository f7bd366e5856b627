/*
 * Tests the hotkey box's text building. HotkeyTextAfterKeyDown folds the held-modifier flags and
 * the pressed key into text like "Ctrl + F3". HotkeyTextAfterKeyUp turns a prefix still waiting
 * for its key into no hotkey. HotkeyKeyName maps key codes to names. As the cases show, flags form
 * a bit set with 1 for Ctrl, 2 for Shift and 4 for Alt, and modifiers are written in the order
 * Ctrl, Shift, Alt. The sequence test replays down and up events through both functions, carrying
 * the text between them as the box does.
 */
#include "app/hotkey_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {
struct Press {
    int flags;
    int key;
};
// inProgress is the box's text before the key; text is what it must become afterwards.
struct KeyDownCase {
    const char* what;
    std::string inProgress;
    Press press;
    std::string text;
};

// A modifier going down yields a prefix even before its own flag is set. A Shift or Alt joining a
// held Ctrl keeps just "Ctrl + " from the held flags. A held-flag prefix replaces any older text,
// while a key with no flags completes a pending prefix ("Alt + " then X) but replaces a finished
// hotkey. An unnamed key keeps a prefix and empties a finished hotkey.
const KeyDownCase kKeyDowns[] = {
    {"Ctrl held then F3", "Ctrl + ", {1, 114}, "Ctrl + F3"},
    {"Ctrl going down is already held", "", {1, 17}, "Ctrl + "},
    {"Ctrl going down not yet held", "", {0, 17}, "Ctrl + "},
    {"Ctrl joining Shift", "Shift + ", {2, 17}, "Ctrl + Shift + "},
    {"Ctrl joining Alt", "Alt + ", {4, 17}, "Ctrl + Alt + "},
    {"Ctrl joining Shift and Alt", "Shift + Alt + ", {6, 17}, "Ctrl + Shift + Alt + "},
    {"Shift going down alone", "", {0, 16}, "Shift + "},
    {"Shift joining Alt", "Alt + ", {4, 16}, "Shift + Alt + "},
    {"Shift joining Ctrl takes the held flags' prefix", "Ctrl + ", {1, 16}, "Ctrl + "},
    {"Alt going down alone", "", {0, 18}, "Alt + "},
    {"Alt joining Ctrl takes the held flags' prefix", "Ctrl + ", {1, 18}, "Ctrl + "},
    {"Shift and Alt held then A", "Shift + Alt + ", {6, 65}, "Shift + Alt + A"},
    {"all three", "", {7, 'Z'}, "Ctrl + Shift + Alt + Z"},
    {"Ctrl and Shift", "", {3, '1'}, "Ctrl + Shift + 1"},
    {"Ctrl and Alt", "", {5, 'P'}, "Ctrl + Alt + P"},
    {"Shift alone", "", {2, 'Q'}, "Shift + Q"},
    {"Alt alone", "", {4, '0'}, "Alt + 0"},
    {"a held prefix replaces an older hotkey", "Shift + Alt + A", {1, 'B'}, "Ctrl + B"},
    {"a key alone replaces an older hotkey", "Ctrl + F3", {0, 'A'}, "A"},
    {"a key alone after nothing", "", {0, 'A'}, "A"},
    {"a key without a name after a prefix", "Ctrl + ", {1, 36}, "Ctrl + "},
    {"a key without a name alone", "Ctrl + F3", {0, 9}, ""},
    {"no flags keep a pending prefix", "Alt + ", {0, 'X'}, "Alt + X"},
};

class HotkeyKeyDown : public ::testing::TestWithParam<KeyDownCase> {};

TEST_P(HotkeyKeyDown, BuildsTheText) {
    const KeyDownCase& c = GetParam();
    EXPECT_EQ(HotkeyTextAfterKeyDown(c.inProgress, c.press.flags, c.press.key), c.text);
}

// gtest parameter names allow only letters, digits and underscores, so every other character of
// the description becomes '_'.
std::string KeyDownName(const ::testing::TestParamInfo<KeyDownCase>& press) {
    std::string name;
    for (const char c : std::string(press.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HotkeyKeyDown, ::testing::ValuesIn(kKeyDowns), KeyDownName);

struct KeyNameCase {
    int key;
    const char* name;
};
// The named codes include range ends such as 48/57, 65/90 and F1/F12 at 112/123. Their neighbours
// 47, 58, 64, 91, 111 and 124 sit in the unnamed list, which pins the boundaries.
const KeyNameCase kKeyNames[] = {
    {32, "空格"}, {37, "←"}, {38, "↑"}, {39, "→"}, {40, "↓"}, {48, "0"}, {57, "9"}, {65, "A"}, {90, "Z"},
    {106, "*"}, {107, "+"}, {112, "F1"}, {114, "F3"}, {121, "F10"}, {123, "F12"}, {186, ";"}, {187, "="},
    {188, ","}, {189, "-"}, {190, "."}, {191, "/"}, {192, "`"}, {219, "["}, {220, "\\"}, {221, "]"},
    {222, "'"},
    // No name: the modifiers, and keys the table leaves out.
    {16, ""}, {17, ""}, {18, ""}, {9, ""}, {13, ""}, {27, ""}, {36, ""}, {47, ""}, {58, ""}, {64, ""},
    {91, ""}, {96, ""}, {105, ""}, {108, ""}, {111, ""}, {124, ""}, {185, ""}, {193, ""}, {218, ""}, {223, ""},
};

TEST(HotkeyKeyName, FollowsTheTableAndLeavesOtherKeysUnnamed) {
    for (const KeyNameCase& c : kKeyNames) EXPECT_EQ(HotkeyKeyName(c.key), c.name) << "key " << c.key;
}

// At key-up, text ending in " + " clears the working text and shows "无". Finished text stays as it
// is, and empty text shows empty.
TEST(HotkeyKeyUp, APendingPrefixBecomesNoHotkeyAndAFinishedOneStays) {
    const struct {
        const char* inProgress;
        const char* kept;
        const char* shown;
    } cases[] = {
        {"Ctrl + ", "", "无"},
        {"Ctrl + Shift + Alt + ", "", "无"},
        {"Ctrl + F3", "Ctrl + F3", "Ctrl + F3"},
        {"A", "A", "A"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const HotkeyRelease release = HotkeyTextAfterKeyUp(c.inProgress);
        EXPECT_EQ(release.inProgress, c.kept) << c.inProgress;
        EXPECT_EQ(release.shown, c.shown) << c.inProgress;
    }
}

// Keys as a user presses them, each down and up in turn as the box sees them.
TEST(HotkeyKeyUp, PressingAndReleasingKeysInTurn) {
    struct Event {
        bool down;
        Press press;
        const char* shown;
    };
    // The first two sequences release keys after a finished hotkey and keep it. The third releases
    // Ctrl before any key, so "无" shows and the next A starts fresh.
    const std::vector<std::vector<Event>> sequences = {
        {{true, {1, 17}, "Ctrl + "}, {true, {1, 114}, "Ctrl + F3"}, {false, {1, 114}, "Ctrl + F3"},
         {false, {0, 17}, "Ctrl + F3"}},
        {{true, {2, 16}, "Shift + "}, {true, {6, 18}, "Shift + Alt + "}, {true, {6, 65}, "Shift + Alt + A"},
         {false, {6, 65}, "Shift + Alt + A"}, {false, {2, 18}, "Shift + Alt + A"}, {false, {0, 16}, "Shift + Alt + A"}},
        {{true, {1, 17}, "Ctrl + "}, {false, {0, 17}, "无"}, {true, {0, 65}, "A"}, {false, {0, 65}, "A"}},
    };
    for (const auto& sequence : sequences) {
        std::string inProgress;
        for (const Event& event : sequence) {
            std::string shown;
            if (event.down) {
                inProgress = shown = HotkeyTextAfterKeyDown(inProgress, event.press.flags, event.press.key);
            } else {
                HotkeyRelease release = HotkeyTextAfterKeyUp(inProgress);
                inProgress = release.inProgress;
                shown = release.shown;
            }
            EXPECT_EQ(shown, event.shown) << "key " << event.press.key << (event.down ? " down" : " up");
        }
    }
}

// IsBareHotkey is true when no Ctrl, Shift or Alt bit is set and the key is outside F1–F12
// (112–123); flag 8 counts as no modifier. IsNoHotkeyText accepts both the empty text and "无".
TEST(HotkeyChoice, OnlyFunctionKeysMayGoWithoutAModifier) {
    EXPECT_TRUE(IsBareHotkey(0, 'A'));
    EXPECT_TRUE(IsBareHotkey(0, 32));
    EXPECT_TRUE(IsBareHotkey(0, 111));
    EXPECT_TRUE(IsBareHotkey(0, 124));
    EXPECT_FALSE(IsBareHotkey(0, 112));
    EXPECT_FALSE(IsBareHotkey(0, 123));
    for (const int flags : {1, 2, 3, 4, 5, 6, 7}) EXPECT_FALSE(IsBareHotkey(flags, 'A')) << flags;
    EXPECT_TRUE(IsBareHotkey(8, 'A')) << "a flag that is not a modifier";
    EXPECT_TRUE(IsNoHotkeyText(""));
    EXPECT_TRUE(IsNoHotkeyText("无"));
    EXPECT_FALSE(IsNoHotkeyText("Ctrl + F3"));
}
}  // namespace
