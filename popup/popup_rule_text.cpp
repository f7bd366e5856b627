#include "popup/popup_rule_text.h"

#include <climits>
#include <cstdint>

#include "popup/popup_rules.h"

namespace {
constexpr char kNamelessDialogClass[] = "#32770";
}  // namespace

std::string ModeText(int mode) {
    if (mode == 2) return "无动作";
    if (mode == 0) return "关闭";
    return "隐藏";
}

PopupRuleCheck CheckPopupRule(std::string_view title, std::string_view className, std::string_view size,
                              bool storesSize) {
    if (title.empty() && className.empty()) return PopupRuleCheck::NeedsTitleOrClass;
    const bool namelessDialog = title.empty() && TrimSpaces(className) == kNamelessDialogClass;
    if (namelessDialog && (TrimSpaces(size).empty() || !storesSize)) return PopupRuleCheck::NeedsSize;
    return PopupRuleCheck::Ok;
}

int TextToInt(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > std::int64_t{INT_MAX} + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
