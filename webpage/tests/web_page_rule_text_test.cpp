/*
 * Checks the two text helpers behind the web-page rule list. WebPageModeText turns a stored mode
 * number into list text: -1 and 0 close, and every other value, negative or large, ends the
 * process. WithoutExplorerSuffix strips each exact, case-sensitive " - Windows Internet Explorer"
 * from a title in one pass.
 */
#include "webpage/web_page_rule_text.h"

#include <gtest/gtest.h>

TEST(WebPageModeTextTest, NoChoiceAndZeroCloseEverythingElseEndsTheBrowser) {
    const struct {
        int mode;
        const char* text;
    } cases[] = {{-1, "模拟关闭"}, {0, "模拟关闭"}, {1, "结束进程"}, {7, "结束进程"}, {-2, "结束进程"}};
    for (const auto& c : cases) EXPECT_EQ(WebPageModeText(c.mode), c.text) << c.mode;
}

TEST(WithoutExplorerSuffixTest, RemovesEveryOccurrenceCaseSensitively) {
    const struct {
        const char* title;
        const char* kept;
    } cases[] = {
        {"游戏广告 - Windows Internet Explorer", "游戏广告"},
        {"广告 - Windows Internet Explorer - Windows Internet Explorer", "广告"},
        {" - Windows Internet Explorer中间 - Windows Internet Explorer尾", "中间尾"},
        {"广告 - windows internet explorer", "广告 - windows internet explorer"},
        {"广告 - Windows Internet", "广告 - Windows Internet"},
        {"", ""},
        // Removing one occurrence does not make a new one out of what is left around it.
        {" - Windows  - Windows Internet ExplorerInternet Explorer", " - Windows Internet Explorer"},
    };
    // The second and third cases show that repeated suffixes all go, including ones at the start
    // and in the middle; the last case shows the pass does not rescan what is left.
    for (const auto& c : cases) EXPECT_EQ(WithoutExplorerSuffix(c.title), c.kept) << c.title;
}
