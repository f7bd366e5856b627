// What a web-page rule decides without looking at any window.
#include <gtest/gtest.h>

#include "webpage/web_page_rules.h"

namespace {

// Only the two exact texts act; leading or trailing spaces, a partial text and the empty string
// all give Nothing.
TEST(WebPageModeOf, OnlyTheTwoModeTextsActAndOnlyExactly) {
    const struct {
        const char* text;
        WebPageMode mode;
    } cases[] = {
        {"模拟关闭", WebPageMode::Close},   {"结束进程", WebPageMode::EndBrowser}, {" 模拟关闭", WebPageMode::Nothing},
        {"结束进程 ", WebPageMode::Nothing}, {"关闭", WebPageMode::Nothing},       {"", WebPageMode::Nothing},
    };
    for (const auto& c : cases) EXPECT_EQ(WebPageModeOf(c.text), c.mode) << "'" << c.text << "'";
}

// The remark is used whenever it is not empty, even when it is a single space.
TEST(LogTextOf, IsTheRemarkOrElseTheTitle) {
    EXPECT_EQ(LogTextOf({"广告页", "备注", "模拟关闭"}), "备注");
    EXPECT_EQ(LogTextOf({"广告页", "", "模拟关闭"}), "广告页");
    EXPECT_EQ(LogTextOf({"广告页", " ", "模拟关闭"}), " ");
}

// The positions are pinned because DetectBrowser walks this list in order, so IEFrame is chosen
// when several browsers are open.
TEST(BrowserWindowClasses, StartWithInternetExplorerInTheirOrder) {
    const auto& classes = BrowserWindowClasses();
    EXPECT_STREQ(classes.front(), "IEFrame");
    EXPECT_STREQ(classes[4], "Chrome_WidgetWin_0");
    EXPECT_STREQ(classes[8], "MozillaWindowClass");
    EXPECT_STREQ(classes.back(), "{7597C4B1-F62C-4e83-A35F-8B69C8779DC1}");
}

// IEFrame is watched whatever the setting; another class is watched only when the setting is
// exactly "1"; an empty class (no browser found) never is.
TEST(WatchesBrowser, AnyBrowserWhenTheSwitchIsExactlyOneElseInternetExplorerOnly) {
    const struct {
        const char* detected;
        const char* setting;
        bool watches;
    } cases[] = {
        {"IEFrame", "0", true},
        {"IEFrame", "", true},
        {"IEFrame", "1", true},
        {"MozillaWindowClass", "1", true},
        {"MozillaWindowClass", "0", false},
        {"MozillaWindowClass", " 1", false},
        {"MozillaWindowClass", "", false},
        {"", "1", false},
        {"", "0", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WatchesBrowser(c.detected, c.setting), c.watches) << c.detected << " / '" << c.setting << "'";
        // The shortcut that skips reading the setting gives the same answer as reading it.
        if (!WatchDependsOnSetting(c.detected)) {
            EXPECT_EQ(WatchesBrowser(c.detected, "1"), c.watches) << c.detected;
            EXPECT_EQ(WatchesBrowser(c.detected, "0"), c.watches) << c.detected;
        }
    }
    // IEFrame and the empty class never depend on the setting, so the monitor can skip reading the
    // settings file for them.
    EXPECT_FALSE(WatchDependsOnSetting("IEFrame"));
    EXPECT_FALSE(WatchDependsOnSetting(""));
    EXPECT_TRUE(WatchDependsOnSetting("MozillaWindowClass"));
}

// The mode text must equal 结束进程 exactly; a trailing space does not count, and an empty list gives
// false.
TEST(AnyRuleEndsBrowser, OnlyARuleWhoseModeIsExactlyEndTheProcess) {
    EXPECT_FALSE(AnyRuleEndsBrowser({}));
    EXPECT_FALSE(AnyRuleEndsBrowser({{"广告", "", "模拟关闭"}, {"弹窗", "", "结束进程 "}}));
    EXPECT_TRUE(AnyRuleEndsBrowser({{"广告", "", "模拟关闭"}, {"弹窗", "", "结束进程"}}));
}

// A plain substring test, case-sensitive, stepping by whole characters; an empty part never
// matches, not even in an empty title.
TEST(TitleHasPart, WholeCharacterCaseSensitiveAndNeverForAnEmptyPart) {
    const struct {
        std::string title;
        std::string part;
        bool has;
    } cases[] = {
        {"广告页面 - Windows Internet Explorer", "广告页", true},
        {"新闻 广告页", "广告页", true},
        {"Ad Page", "ad page", false},
        {"广告页", "", false},
        {"", "", false},
        {"", "广告", false},
        {"\x81\x41", "A", false},  // the trail byte of a character is not a letter of its own
        {"\x81\x41" "A", "A", true},
    };
    for (const auto& c : cases) EXPECT_EQ(TitleHasPart(c.title, c.part), c.has) << c.title << " / " << c.part;
}

}  // namespace
