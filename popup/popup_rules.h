#pragma once
// What a popup rule row means, decided without touching any window.
#include <optional>
#include <string>
#include <string_view>

// One row of the main window's rule list, cells as shown.
struct PopupRuleRow {
    std::string title;
    std::string className;
    std::string process;
    std::string size;
    std::string remark;
    std::string mode;  // "关闭", "隐藏" or "无动作"
};

enum class PopupMode { Close, Hide, Nothing };

// "无动作" and "隐藏" (spaces around them ignored) are theirs; any other text closes.
PopupMode ModeOf(std::string_view modeText);

// What a row does once its lookup found a window, worked out once from its cells.
struct PopupRuleAction {
    PopupMode mode = PopupMode::Close;
    std::optional<std::string> size;     // trimmed; none for an empty cell, which takes any size
    std::optional<std::string> process;  // trimmed; none for an empty cell, which names no program
};
PopupRuleAction PopupRuleActionOf(const PopupRuleRow& row);

// A client size as rules write it: "300x200".
std::string SizeText(long width, long height);

// Whether a rule acts on the window it found: a size cell must match the window's size text
// exactly once its spaces are trimmed ("300X200" never does); an empty one accepts any size.
bool RuleApplies(std::string_view sizeCell, std::string_view actualSize, bool isWindow);
// The same for a rule's worked-out action.
bool RuleApplies(const PopupRuleAction& action, std::string_view actualSize, bool isWindow);

// Which values the window lookup of a row is given. A row naming neither title nor class never
// looks, since that lookup would take whatever window comes first; nor does a row that would do
// nothing with what it found.
enum class LookupShape { None, ClassOnly, TitleOnly, ClassAndTitle };
LookupShape LookupShapeOf(const PopupRuleRow& row);

// Whether reading every window's title once is cheaper than the lookups a tick would make: a
// lookup that compares titles reads up to every window's title (fullLookups), or one title when
// only one window has the rule's class (singleLookups).
bool TitleCensusPaysOff(int fullLookups, int singleLookups, int windowCount);
