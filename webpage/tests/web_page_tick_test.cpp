// The web-page tick with its actions recorded: which page each rule acts on, and what it counts.
#include "webpage/web_page_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/helpers/helper_process.h"

namespace {

// Records each action as text in call order, naming a closed window by its index in the helper
// process.
class RecordingActions final : public WebPageActions {
public:
    explicit RecordingActions(const HelperProcess& pages) : pages_(pages) {}
    void Close(HWND page) override { actions.push_back("close " + Which(page)); }
    void Terminate(const std::string& browserExe) override { actions.push_back("end " + browserExe); }
    void Count(const std::string& logText, const std::string& modeText) override {
        actions.push_back("count " + logText + " " + modeText);
    }

    std::vector<std::string> actions;

private:
    // Only the helper's first three windows are named; any other handle reads as another window.
    std::string Which(HWND page) const {
        for (int i = 0; i < 3; ++i) {
            if (pages_.Window(i) == page) return "window" + std::to_string(i);
        }
        return "another window";
    }
    const HelperProcess& pages_;
};

TEST(RunWebPageRules, EachRuleActsOnAVisiblePageHoldingItsTitleAsItsModeSays) {
    HelperProcess pages;
    ASSERT_TRUE(
        pages.Start("--window --title 第一个广告页 --window --title 第二个广告页"
                    " --window --title 隐藏的广告页面 --hidden"));
    // Takes the windows present now, after the helper has made its three.
    const PageWindows windows;
    RecordingActions actions(pages);
    // Rule 1 closes window0 and counts its title, since its remark is empty. Rule 2 ends the
    // browser instead of closing and counts its remark. The hidden page, the unknown mode 无动作 and
    // the missing page give nothing.
    RunWebPageRules({{"第一个广告", "", "模拟关闭"},
                     {"第二个广告", "备注", "结束进程"},
                     {"隐藏的广告页面", "", "模拟关闭"},
                     {"第一个广告页", "", "无动作"},
                     {"不存在的页", "", "模拟关闭"}},
                    windows, "browser.exe", actions);
    EXPECT_EQ(actions.actions, (std::vector<std::string>{"close window0", "count 第一个广告 模拟关闭",
                                                         "end browser.exe", "count 备注 结束进程"}));
}
}  // namespace
