/*
 * Checks the two pure helpers of popup rules: the text shown for a stored mode number, and the
 * check that decides whether a typed title, class and size make a rule that can be added.
 */
#include "popup/popup_rule_text.h"

#include <gtest/gtest.h>



namespace {
TEST(ModeText, TwoIsNoActionZeroIsCloseEverythingElseHides) {
    const struct {
        int mode;
        const char* text;
    } cases[] = {{0, "关闭"}, {1, "隐藏"}, {2, "无动作"}, {5, "隐藏"}, {-1, "隐藏"}, {3, "隐藏"}};
    for (const auto& c : cases) EXPECT_EQ(ModeText(c.mode), c.text) << c.mode;
}

// The class #32770 with no title demands a checked, non-blank size. Class and size are compared
// after trimming, so " #32770 " still needs a size and a size of blanks counts as none, while a
// longer class such as #327701, or any title, lifts the demand.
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

}  // namespace
