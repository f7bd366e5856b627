#pragma once
// What the popup rule editor decides from the texts of its boxes alone.
#include <string>
#include <string_view>

// The display text of an action mode: 2 "无动作", 0 "关闭", any other value "隐藏".
std::string ModeText(int mode);

enum class PopupRuleCheck { Ok, NeedsTitleOrClass, NeedsSize };

// A rule needs a title or a class. A nameless dialog box (class "#32770", spaces around it
// ignored, and no title) is told apart only by its size, so it needs a size that will be stored.
PopupRuleCheck CheckPopupRule(std::string_view title, std::string_view className, std::string_view size,
                              bool storesSize);
