// The web-page rule editor under Wine: opened over a stand-in for the main window, driven through
// its real controls from a second thread, with its rule table, state file and settings in this
// test program's folder, which is its run folder.
// These are the editor's own cases; the ones every editor shares are RuleEditorTest's
// (windows/tests/rule_editor_shared_test.cpp), run here over this editor as described below.
#include "webpage/web_page_rule_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/monitor_state_table.h"
#include "store/table_store.h"
#include "popup/popup_rule_table.h"
#include "tests/helpers/helper_process.h"
#include "tests/helpers/wait_until.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"
#include "webpage/web_page_rule_list.h"
#include "webpage/web_rule_table.h"
#include "windows/list_view.h"
#include "windows/tests/rule_editor_driver.h"
#include "windows/tests/rule_editor_shared_test.h"
#include "windows/tests/rule_editor_test_support.h"
#include "windows/web_page_rule_window_layout.h"

namespace {
// Control names the driver looks up; the common-browser box's control name differs from the
// settings key it writes.
constexpr char kNotice[] = "温馨提示：";
constexpr char kTitleBox[] = "网页标题_编辑框";
constexpr char kRemarkBox[] = "网页备注_编辑框";
constexpr char kModeCombo[] = "执行模式_组合框";
constexpr char kCommonBrowsers[] = "支持第三方浏览器_选择框";
constexpr char kCount[] = "网页数量显示_标签";
constexpr char kNumber[] = "当前网页编号显示_标签";
constexpr char kAdd[] = "添加窗口_按钮";
constexpr char kModify[] = "修改窗口_按钮";
constexpr char kDelete[] = "删除窗口_按钮";
constexpr char kClearAll[] = "清空全部窗口_按钮";
constexpr char kPrevious[] = "上一个窗口_按钮";
constexpr char kNext[] = "下一个窗口_按钮";
constexpr char kJump[] = "跳转窗口页数_按钮";
constexpr char kJumpBox[] = "跳转窗口页数_编辑框";
constexpr char kList[] = "网页监控管理_超级列表框";
constexpr char kSuffix[] = " - Windows Internet Explorer";
// The key under setting::kWebPages that the common-browser box reads and writes; the tests write
// it directly to set up each case.
constexpr char kCommonBrowsersKey[] = "支持常见浏览器";

// The question is asked only when the box is being turned on.
constexpr char kCommonBrowsersQuestion[] =
    "一般外挂软件弹出的网页都是利用IE浏览器弹出的，所以不推荐开启此功能。\r\n\r\n"
    "注意：关闭会把所有浏览器窗口关闭掉，使用多窗口浏览器的朋友要注意了！";

const EditorUnderTest kEditor{kWebPageRuleWindowClass, WebPageRuleWindowLayout(), kList};

// A rule as stored in the table; a mode of -1 means nothing was chosen in the combo box. The
// defaulted == lets whole vectors of rules be compared.
struct Rule {
    std::string title;
    int mode = 0;
    std::string remark;
    bool operator==(const Rule&) const = default;
};

// gtest uses this to print a Rule in failure messages, as {title|mode|remark}.
void PrintTo(const Rule& rule, std::ostream* out) { *out << "{" << rule.title << "|" << rule.mode << "|" << rule.remark << "}"; }

const Rule kFirst{"游戏广告", 0, "一号"};
const Rule kSecond{"中奖通知", 1, ""};
const Rule kThird{"弹出页", 0, "三号"};

std::string RulePath() { return RunPath(kWebRuleFile); }

// What the boxes and labels show.
struct Shown {
    Rule rule;
    std::string count;
    std::string number;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    PrintTo(shown.rule, out);
    *out << " " << shown.number << "/" << shown.count;
}

// Reads the boxes and the two labels into the same shape that the expectations use.
Shown ShownBy(const RuleEditorDriver& editor) {
    return {{editor.Text(kTitleBox), editor.Mode(), editor.Text(kRemarkBox)}, editor.Text(kCount), editor.Text(kNumber)};
}

// The arguments are in the order number then count, but Shown stores count first: ShowingRule(r,
// 2, 3) expects the number label "2" and the count label "3".
Shown ShowingRule(const Rule& rule, int number, int count) { return {rule, std::to_string(count), std::to_string(number)}; }

void Type(const RuleEditorDriver& editor, const Rule& rule) {
    editor.SetText(kTitleBox, rule.title);
    editor.SelectMode(rule.mode);
    editor.SetText(kRemarkBox, rule.remark);
}

// One list row: record number, title, remark, then the mode as list text, because the list shows
// text rather than the number.
std::vector<std::string> RowOf(int number, const Rule& rule, const char* mode) {
    return {std::to_string(number), rule.title, rule.remark, mode};
}

// The common-browser box is shown again with every rule, from the settings, whose template leaves
// it off.
SampleRule Sample(const Rule& rule, const char* listedMode) {
    // Three views of one rule: the record values, the boxes (with the mode as its number string),
    // and the list cells after the number.
    return {{kWebRuleName, rule.title, rule.mode, rule.remark},
            {{kTitleBox, rule.title}, {kModeCombo, std::to_string(rule.mode)}, {kRemarkBox, rule.remark},
             {kCommonBrowsers, "0"}},
            {rule.title, rule.remark, listedMode}};
}

// A backup of the popup rules, with a rule in it.
void CreateOtherRules(const std::string& path) {
    // Gives the transfer tests a file of another kind, a popup rule table with one rule. That rule
    // is needed so the file is not empty.
    CreatePopupRuleTableIfMissing(path);
    ASSERT_TRUE(OpenTable(path, kTablePassword));
    PopupRuleInput rule;
    rule.title = "某个弹窗";
    rule.className = "#32770";
    ASSERT_TRUE(AddRecord(PopupRuleValues(rule)));
    CloseTable(path);
}

// Messages the shared transfer tests expect from this editor's import and backup.
const DescribedTransfer kTransfer{
    .backupPrefix = "网页管理规则备份文件",
    .imported = "导入网页管理规则成功!",
    .importFailed = "导入网页管理规则失败!",
    .wrongKind = "导入网页管理规则失败，此文件不是网页管理规则，请检查文件是否导入错误文件！",
    .backedUp = "备份网页管理规则成功!",
    .backupFailed = "备份网页管理规则失败!",
    .nothingToBackUp = "网页管理规则文件不存在,无法备份!",
    .tooLarge = "导入网页管理规则失败，此文件大于64MB，不是网页管理规则，请检查文件是否导入错误文件！",
    .createOtherKind = CreateOtherRules,
};

// Binds the shared editor tests to this editor's controls, table and host list. The common-browser
// box is its only check box.
const DescribedEditor kDescribed{
    .name = "WebPage",
    .editor = kEditor,
    .run = RunWebPageRuleWindow,
    .tableFile = kWebRuleFile,
    .createTable = CreateWebRuleTableIfMissing,
    .hostList = main_control::kWebPageRules,
    .hostShowsRules = LoadWebPageRuleList,
    .stateField = state_field::kWebOn,
    .period = kWebPagePeriod,
    .countLabel = kCount,
    .numberLabel = kNumber,
    .addButton = kAdd,
    .modifyButton = kModify,
    .deleteButton = kDelete,
    .clearButton = kClearAll,
    .previousButton = kPrevious,
    .nextButton = kNext,
    .jumpButton = kJump,
    .jumpBox = kJumpBox,
    .focusBox = kRemarkBox,
    .ruleBoxes = {kTitleBox, kRemarkBox},
    .modeBox = kModeCombo,
    .checkBoxes = {kCommonBrowsers},
    .clearQuestion = "是否确定要清空已添加的所有规则，清空规则后将不能拦截网页弹窗哦！",
    .samples = {Sample(kFirst, "模拟关闭"), Sample(kSecond, "结束进程"), Sample(kThird, "模拟关闭")},
    .transfer = &kTransfer,
};

// Runs the shared editor and transfer suites over this editor once each.
INSTANTIATE_TEST_SUITE_P(Editors, RuleEditorTest, ::testing::Values(&kDescribed), DescribedEditorName);
INSTANTIATE_TEST_SUITE_P(Editors, RuleTransferTest, ::testing::Values(&kDescribed), DescribedEditorName);

class WebPageRuleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Ready());
        CreateWebRuleTableIfMissing(RulePath());
        ASSERT_TRUE(host_.Built());
    }

    // Writes rules straight into the table with the kind name in field 1, bypassing the editor.
    static void Store(const std::vector<Rule>& rules) {
        ASSERT_TRUE(OpenTable(RulePath(), kTablePassword));
        for (const Rule& rule : rules) ASSERT_TRUE(AddRecord({kWebRuleName, rule.title, rule.mode, rule.remark}));
        CloseTable(RulePath());
    }

    // Reads fields 1 to 4 of each record in table order. It returns an empty list when the table
    // cannot be opened.
    static std::vector<Rule> Stored() {
        std::vector<Rule> rules;
        if (!OpenTable(RulePath(), kTablePassword)) return rules;
        GoToFirstRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            EXPECT_EQ(ReadText(1), kWebRuleName);
            rules.push_back({ReadText(2), ReadInt(3), ReadText(4)});
            (void)SkipRecords(1);
        }
        CloseTable(RulePath());
        return rules;
    }

    void Edit(const std::function<void(RuleEditorDriver&)>& script) {
        EXPECT_TRUE(RunEditorWith(kEditor, [&] { return RunWebPageRuleWindow(host_); }, script));
    }

    // folder_ is declared before host_ and so is constructed before it.
    EditorRunFolder folder_{{RulePath()}};
    StandInMainWindow host_{main_control::kWebPageRules, state_field::kWebOn, kWebPagePeriod, LoadWebPageRuleList};
};

TEST_F(WebPageRuleWindowTest, AddStoresTheTitleWithoutTheExplorerSuffixAndShowsTheNewRuleLast) {
    const struct {
        Rule typed;
        Rule stored;
        const char* listedMode;
    } cases[] = {
        {{std::string("游戏广告") + kSuffix, 1, "备注"}, {"游戏广告", 1, "备注"}, "结束进程"},
        {{std::string("双") + kSuffix + kSuffix, 0, ""}, {"双", 0, ""}, "模拟关闭"},
        {{std::string("前") + kSuffix + "后", 1, ""}, {"前后", 1, ""}, "结束进程"},
        {{"小写 - windows internet explorer", 0, ""}, {"小写 - windows internet explorer", 0, ""}, "模拟关闭"},
        // No choice in the combo box is stored as -1, which lists as closing.
        {{"未选模式", -1, "空"}, {"未选模式", -1, "空"}, "模拟关闭"},
    };
    // One rule is stored first, so the first added rule is number 2. Each add shows the new rule
    // as both number and count; after the first case, 2/2 is shown and row 1 reads 2, 游戏广告, 备注,
    // 结束进程.
    Store({kFirst});
    std::vector<Rule> expected{kFirst};
    Edit([&](RuleEditorDriver& editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.title);
            Type(editor, c.typed);
            // An empty result means the add raised no message box.
            EXPECT_TRUE(editor.Click(kAdd).empty());
            expected.push_back(c.stored);
            const int count = static_cast<int>(expected.size());
            EXPECT_EQ(ShownBy(editor), ShowingRule(c.stored, count, count));
            ASSERT_EQ(editor.Rows(), count);
            EXPECT_EQ(editor.Row(count - 1), RowOf(count, c.stored, c.listedMode));
        }
    });
    // The table holds the rules in the order they were added, with suffixes stripped.
    EXPECT_EQ(Stored(), expected);
}

TEST_F(WebPageRuleWindowTest, AddAndModifyRefuseAnEmptyTitleLeavingTheBoxesAsTyped) {
    const struct {
        const char* button;
        const char* message;
    } cases[] = {
        {kAdd, "网页标题必填才能添加，请确定后重新填写再添加！"},
        {kModify, "网页标题必填才能修改，请确定后重新填写再修改！"},
    };
    // Two rules are stored, so after each refusal the labels still read rule 1 of 2.
    Store({kFirst, kSecond});
    Edit([&](RuleEditorDriver& editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            Type(editor, {"", 1, "只有备注"});
            EXPECT_EQ(editor.Click(c.button), (SeenMessages{{kNotice, c.message}}));
            // The refused click clears nothing: the empty title, mode 1 and remark stay in the
            // boxes.
            EXPECT_EQ(ShownBy(editor), (Shown{{"", 1, "只有备注"}, "2", "1"}));
        }
    });
    EXPECT_EQ(Stored(), (std::vector<Rule>{kFirst, kSecond}));
}

TEST_F(WebPageRuleWindowTest, ModifyRewritesTheCurrentRuleAndKeepsWhatWasTyped) {
    Store({kFirst, kSecond, kThird});
    const Rule typed{std::string("新标题") + kSuffix, -1, "新备注"};
    Edit([&](RuleEditorDriver& editor) {
        // Moves to the second rule, which the modify then rewrites.
        EXPECT_TRUE(editor.Click(kNext).empty());
        Type(editor, typed);
        EXPECT_TRUE(editor.Click(kModify).empty());
        // Only the stored title loses the suffix; the list row at 382 shows it stripped.
        EXPECT_EQ(ShownBy(editor), (Shown{typed, "3", "2"})) << "the boxes keep the suffix as typed";
        EXPECT_EQ(editor.Row(1), RowOf(2, {"新标题", -1, "新备注"}, "模拟关闭"));
        // Modify goes on working on the rule shown.
        editor.SetText(kRemarkBox, "再改");
        EXPECT_TRUE(editor.Click(kModify).empty());
        // After moving on, the third rule is shown unchanged, as 3 of 3.
        EXPECT_TRUE(editor.Click(kNext).empty());
        EXPECT_EQ(ShownBy(editor), ShowingRule(kThird, 3, 3));
    });
    EXPECT_EQ(Stored(), (std::vector<Rule>{kFirst, {"新标题", -1, "再改"}, kThird}));
}

// Mode 7 is neither 0 nor -1, so both the editor's list and the host's list show it as ending the
// process.
TEST_F(WebPageRuleWindowTest, AnUnknownStoredModeListsAsEndingTheBrowser) {
    Store({{"怪模式", 7, ""}});
    Edit([&](RuleEditorDriver& editor) { EXPECT_EQ(editor.Row(0), RowOf(1, {"怪模式", 7, ""}, "结束进程")); });
    EXPECT_EQ(ListCell(host_.RuleList(), 0, 3), "结束进程");
}

// The setting starts as "关", which is neither "0" nor "1". Answering No leaves both the box and
// the setting as they were. Yes writes "1", and unchecking writes "0" without asking.
TEST_F(WebPageRuleWindowTest, CommonBrowserBoxAsksBeforeTurningOnAndWritesTheSetting) {
    ASSERT_TRUE(WriteSetting(setting::kWebPages, kCommonBrowsersKey, "关"));
    Edit([&](RuleEditorDriver& editor) {
        const SeenMessages question{{kNotice, kCommonBrowsersQuestion}};
        EXPECT_EQ(editor.Click(kCommonBrowsers, IDNO), question);
        EXPECT_FALSE(editor.Checked(kCommonBrowsers)) << "No unchecks the box again";
        EXPECT_EQ(ReadSetting(setting::kWebPages, kCommonBrowsersKey), "关") << "and writes nothing";
        EXPECT_EQ(editor.Click(kCommonBrowsers, IDYES), question);
        EXPECT_TRUE(editor.Checked(kCommonBrowsers));
        EXPECT_EQ(ReadSetting(setting::kWebPages, kCommonBrowsersKey), "1");
        EXPECT_TRUE(editor.Click(kCommonBrowsers).empty()) << "turning it off asks nothing";
        EXPECT_FALSE(editor.Checked(kCommonBrowsers));
        EXPECT_EQ(ReadSetting(setting::kWebPages, kCommonBrowsersKey), "0");
    });
}

// The box is set from the setting each time a rule is shown, not only when the editor opens:
// changing the setting mid-edit and pressing Next re-reads it.
TEST_F(WebPageRuleWindowTest, ShowingARuleChecksTheCommonBrowserBoxFromTheSetting) {
    Store({kFirst, kSecond});
    ASSERT_TRUE(WriteSetting(setting::kWebPages, kCommonBrowsersKey, "1"));
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_TRUE(editor.Checked(kCommonBrowsers));
        ASSERT_TRUE(WriteSetting(setting::kWebPages, kCommonBrowsersKey, "0"));
        EXPECT_TRUE(editor.Click(kNext).empty());
        EXPECT_FALSE(editor.Checked(kCommonBrowsers));
    });
}

// The centre of the window in screen coordinates, which is where SetCursorPos expects its point.
POINT MiddleOf(HWND window) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

TEST_F(WebPageRuleWindowTest, PickerTakesThePageTitleWithoutTheExplorerSuffix) {
    HelperProcess browser;
    // A window whose title carries the Explorer suffix, made topmost so the pointer lands on it.
    ASSERT_TRUE(browser.Start("--window --class PelvanePageTarget --title \"广告页 - Windows Internet Explorer\" --size 300x200"));
    // Clear of the editor, which opens in the middle of the screen.
    ASSERT_TRUE(::SetWindowPos(browser.Window(0), HWND_TOPMOST, 20, 800, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE));
    const POINT overBrowser = MiddleOf(browser.Window(0));
    Edit([&](RuleEditorDriver& editor) {
        editor.SetText(kRemarkBox, "旧备注");
        // Pressing on the picture starts a pick; moving while the button is held reads the window
        // under the pointer.
        const HWND picture = editor.Control("获取窗口信息_图片框");
        ::SendMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        // The X server reports the pointer's moves late: move again until the boxes show the page.
        EXPECT_TRUE(WaitUntil([&] {
            ::SetCursorPos(overBrowser.x, overBrowser.y);
            ::SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, 0);
            return editor.Text(kTitleBox) == "广告页";
        })) << editor.Text(kTitleBox);
        // Picking clears the remark typed before it.
        EXPECT_EQ(editor.Text(kRemarkBox), "");
        ::SendMessageA(picture, WM_LBUTTONUP, 0, 0);
    });
    EXPECT_TRUE(Stored().empty()) << "the picker only fills the boxes";
}
}  // namespace
