#include "popup/popup_rule_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "toolkit/number_text.h"

namespace {
TEST(ModeText, TwoIsNoActionZeroIsCloseEverythingElseHides) {
    const struct {
        int mode;
        const char* text;
    } cases[] = {{0, "关闭"}, {1, "隐藏"}, {2, "无动作"}, {5, "隐藏"}, {-1, "隐藏"}, {3, "隐藏"}};
    for (const auto& c : cases) EXPECT_EQ(ModeText(c.mode), c.text) << c.mode;
}

TEST(CheckPopupRule, TitleOrClassIsNeededAndANamelessDialogNeedsItsSize) {
    const struct {
        const char* title;
        const char* className;
        const char* size;
        bool storesSize;
        PopupRuleCheck expected;
    } cases[] = {
        {"", "", "300x200", true, PopupRuleCheck::NeedsTitleOrClass},
        {"广告", "", "", false, PopupRuleCheck::Ok},
        {"", "AdWindow", "", false, PopupRuleCheck::Ok},
        {"", "#32770", "", true, PopupRuleCheck::NeedsSize},
        {"", " #32770 ", "", false, PopupRuleCheck::NeedsSize},
        {"", "#32770", "300x200", false, PopupRuleCheck::NeedsSize},
        {"", "#32770", "   ", true, PopupRuleCheck::NeedsSize},
        {"", "#32770", "300x200", true, PopupRuleCheck::Ok},
        {"", " #32770", " 300x200 ", true, PopupRuleCheck::Ok},
        {"提示", "#32770", "", false, PopupRuleCheck::Ok},
        {"", "#327701", "", false, PopupRuleCheck::Ok},
        // Only the tests trim: a title of spaces is a title.
        {" ", "", "", false, PopupRuleCheck::Ok},
        {" ", "#32770", "", false, PopupRuleCheck::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + "|" + c.className + "|" + c.size);
        EXPECT_EQ(CheckPopupRule(c.title, c.className, c.size, c.storesSize), c.expected);
    }
}

TEST(TextToInt, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"3", 3},     {"  12", 12},         {"-4", -4},         {"+7", 7},          {"5x", 5},
        {"", 0},      {"abc", 0},           {"-", 0},           {"页数", 0},        {"0012", 12},
        {"3.9", 3},   {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483647", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}
}  // namespace
