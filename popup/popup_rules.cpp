/*
 * Turns a rule row's texts into what the monitor compares: the mode, the trimmed size and process,
 * the lookup shape, and the size test. It also decides when reading every window title once pays
 * off.
 */
#include "popup/popup_rules.h"

#include "toolkit/gbk_text.h"

PopupMode ModeOf(std::string_view modeText) {
    const std::string mode = TrimSpaces(modeText);
    // Only the trimmed texts "无动作" and "隐藏" are recognized; any other text, the empty one
    // included, means close.
    if (mode == "无动作") return PopupMode::Nothing;
    if (mode == "隐藏") return PopupMode::Hide;
    return PopupMode::Close;
}

PopupRuleAction PopupRuleActionOf(const PopupRuleRow& row) {
    PopupRuleAction action;
    action.mode = ModeOf(row.mode);
    // An empty cell leaves the optional unset, so the rule takes any size or names no program.
    if (!row.size.empty()) action.size = TrimSpaces(row.size);
    if (!row.process.empty()) action.process = TrimSpaces(row.process);
    return action;
}

std::string SizeText(long width, long height) { return std::to_string(width) + "x" + std::to_string(height); }

bool RuleApplies(std::string_view sizeCell, std::string_view actualSize, bool isWindow) {
    if (!isWindow) return false;
    // The cell is trimmed but the actual size is not, so a cell " 400x300 " matches "400x300". The
    // action overload compares the size that was trimmed in advance.
    return sizeCell.empty() || TrimSpaces(sizeCell) == actualSize;
}

bool RuleApplies(const PopupRuleAction& action, std::string_view actualSize, bool isWindow) {
    return isWindow && (!action.size || *action.size == actualSize);
}

LookupShape LookupShapeOf(const PopupRuleRow& row) {
    // A "无动作" rule, and a rule with neither class nor title, take no window.
    if (ModeOf(row.mode) == PopupMode::Nothing) return LookupShape::None;
    if (row.className.empty()) return row.title.empty() ? LookupShape::None : LookupShape::TitleOnly;
    return row.title.empty() ? LookupShape::ClassOnly : LookupShape::ClassAndTitle;
}

bool TitleCensusPaysOff(int fullLookups, int singleLookups, int windowCount) {
    // The census reads each title once; a full lookup reads them all again, each time.
    const long long lookupReads = static_cast<long long>(fullLookups) * windowCount + singleLookups;
    // With 3 full lookups over 10 windows and 2 single lookups, there are 32 reads, which is at
    // least 20, so the census pays off. With no lookups there are 0 reads, so the answer is false
    // even when there are no windows.
    return lookupReads >= 2LL * windowCount && lookupReads > 0;
}
