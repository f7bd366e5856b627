// The web-page rule editor's "测试规则" under Wine: the rule in the boxes tried on real windows of
// another process, which stay open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/monitor_state_table.h"
#include "tests/helpers/helper_process.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"
#include "webpage/web_page_rule_list.h"
#include "webpage/web_page_rule_window.h"
#include "webpage/web_rule_table.h"
#include "windows/tests/rule_editor_driver.h"
#include "windows/tests/rule_editor_test_support.h"
#include "windows/web_page_rule_window_layout.h"

namespace {
// Identifies the editor by its window class, its control layout and the name of the list whose
// rows the driver reads.
const EditorUnderTest kEditor{kWebPageRuleWindowClass, WebPageRuleWindowLayout(), "网页监控管理_超级列表框"};

// Exactly one of these two lines appears in each message, chosen by the setting each case writes
// before the editor opens: "0" gives the first, "1" the second.
constexpr char kOnlyExplorer[] = "浏览器条件：Internet Explorer（未开启“支持常见浏览器”）\r\n";
constexpr char kCommon[] = "浏览器条件：Internet Explorer 或常见浏览器（已开启“支持常见浏览器”）\r\n";
constexpr char kExplorerPage[] = "标题包含“网页广告”的窗口：\r\n“网页广告 - Windows Internet Explorer” 进程 window_maker.exe";
constexpr char kChromePage[] = "标题包含“网页广告”的窗口：\r\n“网页广告 - Chrome” 进程 window_maker.exe";

// One trial: the helper window's class, the common-browser setting written before opening, the
// title and mode typed, and the whole notice text expected.
struct TrialCase {
    const char* what;
    const char* browserClass;  // the helper's window, titled after the browser
    const char* commonBrowsers;  // "支持常见浏览器"
    std::string title;
    int mode;
    std::string message;
};

// The helper window's title follows its class: IEFrame gets the Explorer suffix and any other
// class gets the Chrome title. For Chrome_WidgetWin_1 this gives --window --class
// Chrome_WidgetWin_1 --title "网页广告 - Chrome". The title is quoted because it holds spaces.
std::string WindowArguments(const TrialCase& trial) {
    const std::string browser = trial.browserClass;
    const char* title = browser == "IEFrame" ? "网页广告 - Windows Internet Explorer" : "网页广告 - Chrome";
    return "--window --class " + browser + " --title \"" + title + "\"";
}

// Each message is built from the page line, a blank line, the browser condition, the detected
// window with 满足 or 不满足, a blank line and the verdict. A Chrome window meets the condition only
// when the setting is "1". An empty title gets only the refusal text and no report.
const std::vector<TrialCase> kCases{
    {"Internet Explorer page closed", "IEFrame", "0", "网页广告", 0,
     std::string(kExplorerPage) + "\r\n\r\n" + kOnlyExplorer +
         "检测到浏览器窗口 IEFrame 进程 window_maker.exe：满足\r\n\r\n"
         "下次检查时会模拟关闭“网页广告 - Windows Internet Explorer”"},
    {"browser ended", "IEFrame", "0", "网页广告", 1,
     std::string(kExplorerPage) + "\r\n\r\n" + kOnlyExplorer +
         "检测到浏览器窗口 IEFrame 进程 window_maker.exe：满足\r\n\r\n下次检查时会结束浏览器进程 window_maker.exe"},
    {"another browser while only Internet Explorer is watched", "Chrome_WidgetWin_1", "0", "网页广告", 0,
     std::string(kChromePage) + "\r\n\r\n" + kOnlyExplorer +
         "检测到浏览器窗口 Chrome_WidgetWin_1 进程 window_maker.exe：不满足\r\n\r\n"
         "下次检查时不会处理任何网页：浏览器条件不满足"},
    {"another browser with the common browsers on", "Chrome_WidgetWin_1", "1", "网页广告", 0,
     std::string(kChromePage) + "\r\n\r\n" + kCommon +
         "检测到浏览器窗口 Chrome_WidgetWin_1 进程 window_maker.exe：满足\r\n\r\n下次检查时会模拟关闭“网页广告 - Chrome”"},
    {"no such page", "IEFrame", "0", "没有的网页", 0,
     std::string("没有标题包含“没有的网页”的窗口\r\n\r\n") + kOnlyExplorer +
         "检测到浏览器窗口 IEFrame 进程 window_maker.exe：满足\r\n\r\n下次检查时不会处理任何网页"},
    {"no title", "IEFrame", "0", "", 0, "网页标题必填才能添加，请确定后重新填写再添加！"},
};

class WebPageRuleTrialTest : public ::testing::TestWithParam<TrialCase> {};

// The checks after the editor closes show that trying a rule leaves no trace: the page stays
// visible, the browser keeps running, and the monitor's traces match the snapshot taken before the
// editor opened.
TEST_P(WebPageRuleTrialTest, NamesThePagesAndTheBrowserConditionAndWhatTheNextTickWouldDo) {
    const TrialCase& trial = GetParam();
    EditorRunFolder folder{{RunPath(kWebRuleFile)}};
    ASSERT_TRUE(folder.Ready());
    CreateWebRuleTableIfMissing(RunPath(kWebRuleFile));
    ASSERT_TRUE(WriteSetting(setting::kWebPages, setting::kCommonBrowsers, trial.commonBrowsers));
    StandInMainWindow host{main_control::kWebPageRules, state_field::kWebOn, kWebPagePeriod, LoadWebPageRuleList};
    ASSERT_TRUE(host.Built());
    HelperProcess browser;
    ASSERT_TRUE(browser.Start(WindowArguments(trial)));
    // The snapshot is taken after the helper has started, so only what the trial itself does can
    // change the traces.
    const std::string traces = MonitorTraces();
    EXPECT_TRUE(RunEditorWith(kEditor, [&] { return RunWebPageRuleWindow(host); }, [&](RuleEditorDriver& editor) {
        editor.SetText("网页标题_编辑框", trial.title);
        editor.SelectMode(trial.mode);
        // The click must raise exactly one notice box with this caption and text.
        EXPECT_EQ(editor.Click("测试规则_按钮"), (SeenMessages{{"温馨提示：", trial.message}}));
        EXPECT_EQ(editor.Rows(), 0) << "trying stores nothing";
    }));
    EXPECT_TRUE(::IsWindowVisible(browser.Window(0)));
    EXPECT_TRUE(browser.Running());
    EXPECT_EQ(MonitorTraces(), traces);
}

// Names are Case0, Case1 and so on by index, because the case descriptions contain spaces and test
// names may not.
std::string CaseName(const ::testing::TestParamInfo<TrialCase>& info) { return "Case" + std::to_string(info.index); }

INSTANTIATE_TEST_SUITE_P(Cases, WebPageRuleTrialTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
