// What an event's check of one window does must be what a tick would do about that window: each
// case runs once through the tick and once through the check, on identical fresh windows and a
// fresh run folder, and compares what is left: the windows, the programs, the counts and the logs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logs/log_tables.h"
#include "popup/pending_closes.h"
#include "popup/popup_monitor.h"
#include "process/tests/monitor_test_support.h"
#include "tests/helpers/helper_process.h"
#include "webpage/web_page_monitor.h"

namespace {

enum class Way { Tick, Check };

std::string WindowState(HWND window) {
    if (!::IsWindow(window)) return "window gone";
    return ::IsWindowVisible(window) ? "window shown" : "window hidden";
}

// The program named by a rule ended or not; waited for only when a rule names one.
std::string ProgramState(const HelperProcess* program) {
    if (!program) return "no program named";
    return program->WaitForExit(2000) ? "program ended" : "program runs";
}

std::vector<std::string> Outcome(HWND window, const HelperProcess* program, const RuleListWindow& rules, LogKind kind) {
    std::vector<std::string> outcome{WindowState(window), ProgramState(program), "label " + rules.Count(),
                                     "stored " + RunFolderFiles::StoredCount(kind)};
    for (const LogRecord& record : RunFolderFiles::LogRecords(kind)) {
        outcome.push_back("log " + record.second + " " + record.third);
    }
    return outcome;
}

struct PopupCase {
    const char* name;
    const char* windowOptions;  // window_maker's
    RowCells rule;              // title, class, process, size, remark, mode
    bool acts;
};

class WindowCheckTest : public ::testing::Test {
protected:
    std::vector<std::string> PopupOutcome(const PopupCase& c, Way way) {
        RunFolderFiles files;
        EXPECT_TRUE(files.Ready());
        RuleListWindow rules{{"编号", "窗口标题", "窗口类名", "窗口进程", "窗口尺寸", "窗口备注", "执行模式"}};
        rules.SetRows({c.rule});
        HelperProcess updater;
        const bool namesProgram = !c.rule[2].empty();
        if (namesProgram) {
            EXPECT_TRUE(updater.Start("--stay", Exe("updater.exe")));
        }
        HelperProcess popup;
        EXPECT_TRUE(popup.Start(c.windowOptions));
        const HWND window = popup.Window(0);
        PendingCloses pending;
        if (way == Way::Tick) {
            PopupMonitorTick(PopupRuleSet(ReadPopupRuleRows(rules.List())), rules.Counter(), pending);
        } else {
            CheckWindowForPopupRules(PopupRuleSet(ReadPopupRuleRows(rules.List())), rules.Counter(), pending, window);
        }
        return Outcome(window, namesProgram ? &updater : nullptr, rules, LogKind::Popup);
    }

    std::string Exe(const std::string& name) {
        const std::string path = folder_ / name;
        if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            EXPECT_FALSE(CopyWindowMaker(folder_.Path(), name).empty());
        }
        return path;
    }

    TempFolder folder_;
};

TEST_F(WindowCheckTest, APopupWindowIsCheckedExactlyAsATickWouldCheckIt) {
    const std::vector<PopupCase> cases = {
        {"close", "--window --title 检查弹窗", {"检查弹窗", "", "", "", "关闭备注", "关闭"}, true},
        {"hide", "--window --title 检查弹窗", {"检查弹窗", "", "", "", "隐藏备注", "隐藏"}, true},
        {"close and end the program", "--window --title 检查弹窗", {"检查弹窗", "", " updater.exe ", "", "结束", "关闭"}, true},
        {"hide and end the program", "--window --title 检查弹窗", {"检查弹窗", "", "updater.exe", "", "隐藏结束", "隐藏"}, true},
        {"no action", "--window --title 检查弹窗", {"检查弹窗", "", "updater.exe", "", "无动作备注", "无动作"}, false},
        {"the 300x200 size rule", "--window --class #32770 --size 300x200", {"", "#32770", "", "300x200", "尺寸", "关闭"}, true},
        {"the 300x200 size rule on 301x200", "--window --class #32770 --size 301x200", {"", "#32770", "", "300x200", "尺寸", "关闭"}, false},
        {"size with spaces", "--window --class CheckClass --size 300x200", {"", "CheckClass", "", " 300x200 ", "尺寸", "关闭"}, true},
        {"size with a capital X", "--window --class CheckClass --size 300x200", {"", "CheckClass", "", "300X200", "尺寸", "关闭"}, false},
        {"an empty title: the class alone", "--window --class CheckClass", {"", "CHECKCLASS", "", "", "类名", "关闭"}, true},
        {"an empty title hides by class", "--window --class CheckClass --title 任意", {"", "CheckClass", "", "", "类名隐藏", "隐藏"}, true},
        {"a title in another case", "--window --title \"Check Window\"", {"CHECK window", "", "", "", "大小写", "关闭"}, true},
        {"class and title", "--window --class CheckClass --title 检查弹窗", {"检查弹窗", "checkclass", "", "", "两者", "关闭"}, true},
        {"another class", "--window --class OtherClass --title 检查弹窗", {"检查弹窗", "CheckClass", "", "", "别的类", "关闭"}, false},
        {"a part of the title only", "--window --title 检查弹窗广告", {"检查弹窗", "", "", "", "部分", "关闭"}, false},
        {"a refusing window", "--window --title 检查弹窗 --refuse", {"检查弹窗", "", "updater.exe", "", "拒绝", "关闭"}, false},
    };
    for (const PopupCase& c : cases) {
        const std::vector<std::string> tick = PopupOutcome(c, Way::Tick);
        EXPECT_EQ(PopupOutcome(c, Way::Check), tick) << c.name;
        EXPECT_EQ(tick.front() != "window shown", c.acts) << c.name << ": " << tick.front();
    }
}

struct PageCase {
    const char* name;
    const char* browserClass;  // "" for no browser
    const char* pageOptions;   // window_maker's
    RowCells rule;             // title, remark, mode
    bool acts;
};

TEST_F(WindowCheckTest, ABrowserPageIsCheckedExactlyAsATickWouldCheckIt) {
    const std::vector<PageCase> cases = {
        {"close", "IEFrame", "--window --title 弹出的广告页", {"广告页", "网页备注", "模拟关闭"}, true},
        {"end the browser", "IEFrame", "--window --title 弹出的广告页", {"广告页", "", "结束进程"}, true},
        {"no browser", "", "--window --title 弹出的广告页", {"广告页", "网页备注", "模拟关闭"}, false},
        {"another browser, common browsers off", "Chrome_WidgetWin_1", "--window --title 弹出的广告页",
         {"广告页", "网页备注", "模拟关闭"}, false},
        {"a title without the rule's", "IEFrame", "--window --title 普通网页", {"广告页", "网页备注", "模拟关闭"}, false},
        {"a hidden page", "IEFrame", "--window --title 弹出的广告页 --hidden", {"广告页", "网页备注", "模拟关闭"}, false},
        {"a mode that does nothing", "IEFrame", "--window --title 弹出的广告页", {"广告页", "网页备注", "其他"}, false},
    };
    for (const PageCase& c : cases) {
        std::vector<std::string> outcomes[2];
        for (const Way way : {Way::Tick, Way::Check}) {
            RunFolderFiles files;
            ASSERT_TRUE(files.Ready());
            RuleListWindow rules{{"编号", "网页标题", "网页备注", "执行模式"}};
            rules.SetRows({c.rule});
            HelperProcess browser;
            if (*c.browserClass) {
                ASSERT_TRUE(browser.Start(std::string("--stay --window --title 浏览器主页 --class ") + c.browserClass,
                                          Exe("pagebrowser.exe")));
            }
            HelperProcess pages;
            ASSERT_TRUE(pages.Start(std::string("--stay ") + c.pageOptions, Exe("pages.exe")));
            const HWND page = pages.Window(0);
            if (way == Way::Tick) {
                WebPageMonitorTick(WebPageRuleSet(ReadWebPageRuleRows(rules.List())), rules.Counter());
            } else {
                (void)CheckWindowForWebPageRules(WebPageRuleSet(ReadWebPageRuleRows(rules.List())), rules.Counter(), page);
            }
            const bool endsBrowser = *c.browserClass && c.rule[2] == "结束进程";
            outcomes[way == Way::Check] = Outcome(page, endsBrowser ? &browser : nullptr, rules, LogKind::WebPage);
        }
        EXPECT_EQ(outcomes[1], outcomes[0]) << c.name;
        EXPECT_EQ(outcomes[0][2] != "label 0", c.acts) << c.name << ": " << outcomes[0][2];
    }
}

}  // namespace
