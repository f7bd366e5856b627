// The process rule editor under Wine: opened over a stand-in for the main window, driven through
// its real controls from a second thread, with its rule table, state file and settings in this
// test program's folder, which is its run folder.
// These are the editor's own cases; the ones every editor shares are RuleEditorTest's
// (windows/tests/rule_editor_shared_test.cpp), run here over this editor as described below.
#include "process/process_rule_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/monitor_state_table.h"
#include "process/process_rule_list.h"
#include "process/process_rule_table.h"
#include "store/table_store.h"
#include "webpage/web_rule_table.h"
#include "toolkit/run_folder.h"
#include "windows/list_view.h"
#include "windows/process_rule_window_layout.h"
#include "windows/tests/rule_editor_driver.h"
#include "windows/tests/rule_editor_shared_test.h"
#include "windows/tests/rule_editor_test_support.h"

namespace {
// Control names through which the driver finds and operates the editor's boxes, labels and
// buttons.
constexpr char kNotice[] = "温馨提示：";
constexpr char kProgramBox[] = "程序进程_编辑框";
constexpr char kBackgroundBox[] = "后台进程_编辑框";
constexpr char kDependentBox[] = "依赖进程_编辑框";
constexpr char kRemarkBox[] = "进程备注_编辑框";
constexpr char kCount[] = "进程数量显示_标签";
constexpr char kNumber[] = "当前进程编号显示_标签";
constexpr char kAdd[] = "添加进程_按钮";
constexpr char kModify[] = "修改进程_按钮";
constexpr char kDelete[] = "删除进程_按钮";
constexpr char kClearAll[] = "清空全部进程_按钮";
constexpr char kPrevious[] = "上一个进程_按钮";
constexpr char kNext[] = "下一个进程_按钮";
constexpr char kJump[] = "跳转进程页数_按钮";
constexpr char kJumpBox[] = "跳转进程页数_编辑框";
constexpr char kList[] = "进程监控管理_超级列表框";

const EditorUnderTest kEditor{kProcessRuleWindowClass, ProcessRuleWindowLayout(), kList};

// The defaulted == lets EXPECT_EQ compare whole rules, and PrintTo lets googletest print a rule on
// failure.
struct Rule {
    std::string program;
    std::string background;
    std::string dependent;
    std::string remark;
    bool operator==(const Rule&) const = default;
};

void PrintTo(const Rule& rule, std::ostream* out) {
    *out << "{" << rule.program << "|" << rule.background << "|" << rule.dependent << "|" << rule.remark << "}";
}

// The samples cover a full rule, one with an empty program and a dependent, and one with an empty
// remark.
const Rule kFirst{"player.exe", "updater.exe", "", "播放器更新"};
const Rule kSecond{"", "adservice.exe", "helper.exe", "广告服务"};
const Rule kThird{"tool.exe", "tray.exe", "", ""};

std::string RulePath() { return RunPath(kProcessRuleFile); }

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

// Reads the four boxes and the count and current-number labels as text.
Shown ShownBy(const RuleEditorDriver& editor) {
    return {{editor.Text(kProgramBox), editor.Text(kBackgroundBox), editor.Text(kDependentBox), editor.Text(kRemarkBox)},
            editor.Text(kCount),
            editor.Text(kNumber)};
}

// The argument order is number, then count, while Shown holds count first; ShowingRule(kThird, 3,
// 3) means rule 3 of 3.
Shown ShowingRule(const Rule& rule, int number, int count) { return {rule, std::to_string(count), std::to_string(number)}; }

void Type(const RuleEditorDriver& editor, const Rule& rule) {
    editor.SetText(kProgramBox, rule.program);
    editor.SetText(kBackgroundBox, rule.background);
    editor.SetText(kDependentBox, rule.dependent);
    editor.SetText(kRemarkBox, rule.remark);
}

// A list row as the editor shows it: the 1-based rule number, then the four fields.
std::vector<std::string> RowOf(int number, const Rule& rule) {
    return {std::to_string(number), rule.program, rule.background, rule.dependent, rule.remark};
}

// Reads the first five columns of one row of any list control.
std::vector<std::string> RowCells(HWND list, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < 5; ++column) cells.push_back(ListCell(list, row, column));
    return cells;
}

// Gives the shared tests one rule in three forms: the stored values led by the kind name, the text
// for each box, and the four list cells that follow the number.
SampleRule Sample(const Rule& rule) {
    return {{kProcessRuleName, rule.program, rule.background, rule.dependent, rule.remark},
            {{kProgramBox, rule.program},
             {kBackgroundBox, rule.background},
             {kDependentBox, rule.dependent},
             {kRemarkBox, rule.remark}},
            {rule.program, rule.background, rule.dependent, rule.remark}};
}

// A backup of the web-page rules, with a rule in it.
void CreateOtherRules(const std::string& path) {
    // A web-page rule table at `path`, used by the transfer tests as a file of another kind that
    // importing must reject.
    CreateWebRuleTableIfMissing(path);
    ASSERT_TRUE(OpenTable(path, kTablePassword));
    ASSERT_TRUE(AddRecord(WebPageRuleValues({"某个网页", 0, "网页备注"})));
    CloseTable(path);
}

// The messages the shared transfer tests expect from this editor, and the prefix of its backup
// files.
const DescribedTransfer kTransfer{
    .backupPrefix = "进程管理规则备份文件",
    .imported = "导入进程管理规则成功!",
    .importFailed = "导入进程管理规则失败!",
    .wrongKind = "导入进程管理规则失败，此文件不是进程管理规则，请检查文件是否导入错误文件！",
    .backedUp = "备份进程管理规则成功!",
    .backupFailed = "备份进程管理规则失败!",
    .nothingToBackUp = "进程管理规则文件不存在,无法备份!",
    .tooLarge = "导入进程管理规则失败，此文件大于64MB，不是进程管理规则，请检查文件是否导入错误文件！",
    .createOtherKind = CreateOtherRules,
};

// Binds the shared editor tests to this editor's controls, table and host. It has no mode box and
// no check boxes, and the remark box takes focus.
const DescribedEditor kDescribed{
    .name = "Process",
    .editor = kEditor,
    .run = RunProcessRuleWindow,
    .tableFile = kProcessRuleFile,
    .createTable = CreateProcessRuleTableIfMissing,
    .hostList = main_control::kProcessRules,
    .hostShowsRules = LoadProcessRuleList,
    .stateField = state_field::kProcessOn,
    .period = kProcessPeriod,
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
    .ruleBoxes = {kProgramBox, kBackgroundBox, kDependentBox, kRemarkBox},
    .modeBox = nullptr,
    .checkBoxes = {},
    .clearQuestion = "是否确定要清空已添加的所有规则，清空规则后将不能监控常见软件的后台进程哦！",
    .samples = {Sample(kFirst), Sample(kSecond), Sample(kThird)},
    .transfer = &kTransfer,
};

// Runs the shared editor and transfer suites over this one description, with instances named by
// DescribedEditorName.
INSTANTIATE_TEST_SUITE_P(Editors, RuleEditorTest, ::testing::Values(&kDescribed), DescribedEditorName);
INSTANTIATE_TEST_SUITE_P(Editors, RuleTransferTest, ::testing::Values(&kDescribed), DescribedEditorName);

class ProcessRuleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Ready());
        CreateProcessRuleTableIfMissing(RulePath());
        ASSERT_TRUE(host_.Built());
    }

    // Appends rules straight to the table outside the editor and closes it again. `name` sets the
    // first field, which the modify test varies.
    static void Store(const std::vector<Rule>& rules, const std::string& name = kProcessRuleName) {
        ASSERT_TRUE(OpenTable(RulePath(), kTablePassword));
        for (const Rule& rule : rules) {
            ASSERT_TRUE(AddRecord({name, rule.program, rule.background, rule.dependent, rule.remark}));
        }
        CloseTable(RulePath());
    }

    // Reads every record from the first. It returns no rules when the table cannot be opened, and
    // it expects each record's first field to hold the process rule name.
    static std::vector<Rule> Stored() {
        std::vector<Rule> rules;
        if (!OpenTable(RulePath(), kTablePassword)) return rules;
        GoToFirstRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            EXPECT_EQ(ReadText(1), kProcessRuleName);
            rules.push_back({ReadText(2), ReadText(3), ReadText(4), ReadText(5)});
            (void)SkipRecords(1);
        }
        CloseTable(RulePath());
        return rules;
    }

    void Edit(const std::function<void(RuleEditorDriver&)>& script) {
        EXPECT_TRUE(RunEditorWith(kEditor, [&] { return RunProcessRuleWindow(host_); }, script));
    }

    EditorRunFolder folder_{{RulePath()}};
    StandInMainWindow host_{main_control::kProcessRules, state_field::kProcessOn, kProcessPeriod, LoadProcessRuleList};
};

// The stale row is replaced by one row per stored rule, and the table is closed again afterwards,
// so it can no longer be selected.
TEST_F(ProcessRuleWindowTest, FillProcessListCopiesTheRuleFileAndClosesItAgain) {
    Store({kFirst, kSecond});
    const HWND mainList = host_.RuleList();
    ASSERT_TRUE(AppendListRow(mainList, {"9", "旧的行"}));
    LoadProcessRuleList(mainList);
    ASSERT_EQ(ListRowCount(mainList), 2);
    EXPECT_EQ(RowCells(mainList, 0), RowOf(1, kFirst));
    EXPECT_EQ(RowCells(mainList, 1), RowOf(2, kSecond));
    EXPECT_FALSE(SelectTable(RulePath()));
    // A file that cannot be opened leaves the list empty.
    ASSERT_TRUE(::DeleteFileA(RulePath().c_str()));
    LoadProcessRuleList(mainList);
    EXPECT_EQ(ListRowCount(mainList), 0);
}

// Each rule is added after the ones before it, so its number and the count both equal the list's
// new size; the third addition shows rule 4 of 4.
TEST_F(ProcessRuleWindowTest, AddStoresTheBoxesAsTypedAndShowsTheNewRuleLast) {
    const Rule cases[] = {
        kSecond,
        {"", "only.exe", "", ""},
        // Blanks are not empty: only an empty background process is refused.
        {" ", "  ", " ", " 空格 "},
    };
    Store({kFirst});
    std::vector<Rule> expected{kFirst};
    Edit([&](RuleEditorDriver& editor) {
        for (const Rule& rule : cases) {
            SCOPED_TRACE(rule.background);
            Type(editor, rule);
            EXPECT_TRUE(editor.Click(kAdd).empty());
            expected.push_back(rule);
            const int count = static_cast<int>(expected.size());
            EXPECT_EQ(ShownBy(editor), ShowingRule(rule, count, count));
            ASSERT_EQ(editor.Rows(), count);
            EXPECT_EQ(editor.Row(count - 1), RowOf(count, rule));
        }
    });
    EXPECT_EQ(Stored(), expected);
}

// Both buttons refuse the empty background with their own notice, leave the typed boxes and the
// labels at rule 1 of 2, and store nothing.
TEST_F(ProcessRuleWindowTest, AddAndModifyRefuseAnEmptyBackgroundProcessLeavingTheBoxesAsTyped) {
    const struct {
        const char* button;
        const char* message;
    } cases[] = {
        {kAdd, "【后台进程】这项必填才能添加，请确定后重新添加！"},
        {kModify, "【后台进程】这项必填才能修改，请确定后重新修改！"},
    };
    Store({kFirst, kSecond});
    const Rule typed{"prog.exe", "", "dep.exe", "备注"};
    Edit([&](RuleEditorDriver& editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            Type(editor, typed);
            EXPECT_EQ(editor.Click(c.button), (SeenMessages{{kNotice, c.message}}));
            EXPECT_EQ(ShownBy(editor), (Shown{typed, "2", "1"}));
        }
    });
    EXPECT_EQ(Stored(), (std::vector<Rule>{kFirst, kSecond}));
}

// The rules are stored under another kind name. After moving to rule 2 and modifying it, record 2
// holds the typed rule under kProcessRuleName and record 3 keeps its old name. The editor stays on
// rule 2, so Next reaches rule 3.
TEST_F(ProcessRuleWindowTest, ModifyRewritesTheCurrentRuleWithItsNameAndKeepsWhatWasTyped) {
    Store({kFirst, kSecond, kThird}, "导入的名字");
    const Rule typed{"new.exe", "newbg.exe", "", "新备注"};
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_TRUE(editor.Click(kNext).empty());
        Type(editor, typed);
        EXPECT_TRUE(editor.Click(kModify).empty());
        EXPECT_EQ(ShownBy(editor), (Shown{typed, "3", "2"}));
        EXPECT_EQ(editor.Row(1), RowOf(2, typed));
        EXPECT_TRUE(editor.Click(kNext).empty()) << "still on rule 2";
        EXPECT_EQ(ShownBy(editor), ShowingRule(kThird, 3, 3));
    });
    ASSERT_TRUE(OpenTable(RulePath(), kTablePassword));
    ASSERT_TRUE(GoToRecord(2));
    EXPECT_EQ(ReadText(1), kProcessRuleName) << "whatever the field held before";
    EXPECT_EQ((Rule{ReadText(2), ReadText(3), ReadText(4), ReadText(5)}), typed);
    ASSERT_TRUE(GoToRecord(3));
    EXPECT_EQ(ReadText(1), "导入的名字");
    CloseTable(RulePath());
}

}  // namespace
