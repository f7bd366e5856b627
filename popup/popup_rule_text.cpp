/*
 * Decides the display text of a mode, and whether the editor's boxes give a rule that may be
 * stored.
 */
#include "popup/popup_rule_text.h"

#include "toolkit/gbk_text.h"

namespace {
constexpr char kNamelessDialogClass[] = "#32770";
}  // namespace

std::string ModeText(int mode) {
    // Since 2 and 0 are tested first, every other value, -1 from an empty combo included, shows as
    // "隐藏".
    if (mode == 2) return "无动作";
    if (mode == 0) return "关闭";
    return "隐藏";
}

PopupRuleCheck CheckPopupRule(std::string_view title, std::string_view className, std::string_view size,
                              bool storesSize) {
    if (title.empty() && className.empty()) return PopupRuleCheck::NeedsTitleOrClass;
    // The title counts as given even if it holds only spaces, but spaces around the class are
    // ignored: an empty title with class " #32770 " is a nameless dialog. Its size must be
    // non-blank after trimming, and its size box must be checked.
    const bool namelessDialog = title.empty() && TrimSpaces(className) == kNamelessDialogClass;
    if (namelessDialog && (TrimSpaces(size).empty() || !storesSize)) return PopupRuleCheck::NeedsSize;
    return PopupRuleCheck::Ok;
}
