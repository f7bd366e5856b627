// The popup rule editor under Wine: opened over a stand-in for the main window, driven through its
// real controls from a second thread, with its rule table, settings and help file in this test
// program's folder, which is its run folder.
// These are the editor's own cases; the ones every editor shares are RuleEditorTest's
// (windows/tests/rule_editor_shared_test.cpp), run here over this editor as described below.
#include "popup/popup_rule_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/monitor_state_table.h"
#include "popup/popup_rule_list.h"
#include "popup/popup_rule_table.h"
#include "store/table_store.h"
#include "tests/helpers/helper_process.h"
#include "tests/helpers/wait_until.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"
#include "webpage/web_rule_table.h"
#include "windows/form_builder.h"
#include "windows/list_view.h"
#include "windows/popup_rule_window_layout.h"
#include "windows/tests/rule_editor_driver.h"
#include "windows/tests/rule_editor_shared_test.h"
#include "windows/tests/rule_editor_test_support.h"

namespace {
// Caption of the editor's messages; the names below are the editor's controls as its layout names
// them.
constexpr char kNotice[] = "温馨提示：";
constexpr char kTitleBox[] = "窗口标题_编辑框";
constexpr char kClassBox[] = "窗口类名_编辑框";
constexpr char kProcessBox[] = "窗口进程_编辑框";
constexpr char kSizeBox[] = "窗口尺寸_编辑框";
constexpr char kRemarkBox[] = "窗口备注_编辑框";
constexpr char kModeCombo[] = "执行模式_组合框";
constexpr char kProcessCheck[] = "添加进程_选择框";
constexpr char kSizeCheck[] = "添加尺寸_选择框";
constexpr char kCount[] = "窗口数量显示_标签";
constexpr char kNumber[] = "当前窗口编号显示_标签";
constexpr char kAdd[] = "添加窗口_按钮";
constexpr char kModify[] = "修改窗口_按钮";
constexpr char kDelete[] = "删除窗口_按钮";
constexpr char kClearAll[] = "清空全部窗口_按钮";
constexpr char kPrevious[] = "上一个窗口_按钮";
constexpr char kNext[] = "下一个窗口_按钮";
constexpr char kJump[] = "跳转窗口页数_按钮";
constexpr char kJumpBox[] = "跳转窗口页数_编辑框";
constexpr char kList[] = "窗口监控管理_超级列表框";

// The editor's window class, layout and rule list, for the shared driver.
const EditorUnderTest kEditor{kPopupRuleWindowClass, PopupRuleWindowLayout(), kList};

// Add and Modify refuse with the same two messages, which differ only in their closing verb.
constexpr char kAddNeedsTitleOrClass[] = "【窗口标题】与【窗口类名】必填一项才能添加，请确定后重新添加！";
constexpr char kAddNeedsSize[] = "此类型窗口必须添加窗口尺寸，请填写正确尺寸，然后选中 添加尺寸 选项再添加！";
constexpr char kModifyNeedsTitleOrClass[] = "【窗口标题】与【窗口类名】必填一项才能修改，请确定后重新修改！";
constexpr char kModifyNeedsSize[] = "此类型窗口必须添加窗口尺寸，请填写正确尺寸，然后选中 添加尺寸 选项再修改！";

// A stored rule's six fields in table order after the kind. Defaulted equality lets whole lists of
// rules be compared.
struct Rule {
    std::string title;
    std::string className;
    std::string process;
    std::string size;
    std::string remark;
    int mode = 0;
    bool operator==(const Rule&) const = default;
};

// Lets gtest print a Rule in a failed expectation, with its fields joined by |.
void PrintTo(const Rule& rule, std::ostream* out) {
    *out << "{" << rule.title << "|" << rule.className << "|" << rule.process << "|" << rule.size << "|" << rule.remark
         << "|" << rule.mode << "}";
}

// Between them the three samples cover every mode and rules with and without a process and size;
// kThird has no title.
const Rule kFirst{"第一个广告", "AdOne", "one.exe", "300x200", "一号", 0};
const Rule kSecond{"第二个广告", "AdTwo", "", "", "二号", 1};
const Rule kThird{"", "AdThree", "three.exe", "", "三号", 2};

std::string RulePath() { return RunPath(kPopupRuleFile); }

// The editor checks the process and size boxes of a rule whose fields hold something.
SampleRule Sample(const Rule& rule, const char* listedMode) {
    // A SampleRule holds three things: the record as stored; what each box shows, with the mode as
    // its number and each check box as 0 or 1; and the list cells after the number column, ending
    // in the listed mode text.
    return {{kPopupRuleName, rule.title, rule.className, rule.process, rule.size, rule.remark, rule.mode},
            {{kTitleBox, rule.title},
             {kClassBox, rule.className},
             {kProcessBox, rule.process},
             {kSizeBox, rule.size},
             {kRemarkBox, rule.remark},
             {kModeCombo, std::to_string(rule.mode)},
             {kProcessCheck, rule.process.empty() ? "0" : "1"},
             {kSizeCheck, rule.size.empty() ? "0" : "1"}},
            {rule.title, rule.className, rule.process, rule.size, rule.remark, listedMode}};
}

// A backup of the web-page rules, with a rule in it.
void CreateWebPageRules(const std::string& path) {
    // A table of the web-page kind, for the import tests that expect a wrong-kind refusal.
    CreateWebRuleTableIfMissing(path);
    ASSERT_TRUE(OpenTable(path, kTablePassword));
    ASSERT_TRUE(AddRecord(WebPageRuleValues({"某个网页", 0, "网页备注"})));
    CloseTable(path);
}

// The texts the shared backup and import tests expect from this editor.
const DescribedTransfer kTransfer{
    .backupPrefix = "弹窗管理规则备份文件",
    .imported = "导入弹窗管理规则成功!",
    .importFailed = "导入弹窗管理规则失败!",
    .wrongKind = "导入弹窗管理规则失败，此文件不是弹窗管理规则，请检查文件是否导入错误文件！",
    .backedUp = "备份弹窗管理规则成功!",
    .backupFailed = "备份弹窗管理规则失败!",
    .nothingToBackUp = "弹窗管理规则文件不存在,无法备份!",
    .tooLarge = "导入弹窗管理规则失败，此文件大于64MB，不是弹窗管理规则，请检查文件是否导入错误文件！",
    .createOtherKind = CreateWebPageRules,
};

// Everything the shared tests need to drive this editor: its table, host list, monitor switch and
// period, the controls by role, and three samples expected in this order with their listed modes.
const DescribedEditor kDescribed{
    .name = "Popup",
    .editor = kEditor,
    .run = RunPopupRuleWindow,
    .tableFile = kPopupRuleFile,
    .createTable = CreatePopupRuleTableIfMissing,
    .hostList = main_control::kPopupRules,
    .hostShowsRules = LoadPopupRuleList,
    .stateField = state_field::kPopupOn,
    .period = kPopupPeriod,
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
    .ruleBoxes = {kTitleBox, kClassBox, kProcessBox, kSizeBox, kRemarkBox},
    .modeBox = kModeCombo,
    .checkBoxes = {kProcessCheck, kSizeCheck},
    .clearQuestion = "是否确定要清空已添加的所有规则，清空规则后将不能拦截常见软件的弹窗哦！",
    .samples = {Sample(kFirst, "关闭"), Sample(kSecond, "隐藏"), Sample(kThird, "无动作")},
    .transfer = &kTransfer,
};

// The shared editor and transfer suites each run once over this editor, named by
// DescribedEditorName.
INSTANTIATE_TEST_SUITE_P(Editors, RuleEditorTest, ::testing::Values(&kDescribed), DescribedEditorName);
INSTANTIATE_TEST_SUITE_P(Editors, RuleTransferTest, ::testing::Values(&kDescribed), DescribedEditorName);

// The monitor restarted at closing: its switch is on in the state file.
const std::vector<std::string> kMonitorRestarted{"stop", "show", "start " + std::to_string(kPopupPeriod)};

// A row of the editor's list, one cell.
std::string Cell(const RuleEditorDriver& editor, int row, int column) {
    // Cells are read from the editor's own list control, not from the host's.
    return ListCell(editor.Control(kList), row, column);
}

// A check box clicked until it is in that state, its reminders answered "Yes".
SeenMessages SetChecked(const RuleEditorDriver& editor, const std::string& checkBox, bool checked) {
    // Clicks only when the state differs, so there is no click and no message when it already
    // matches; a click answers any reminder Yes.
    return editor.Checked(checkBox) == checked ? SeenMessages{} : editor.Click(checkBox, IDYES);
}

class PopupRuleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Ready());
        // The switch is on, so closing the editor restarts the monitor.
        ASSERT_TRUE(EditorRunFolder::SetSwitch(state_field::kPopupOn, true));
        CreatePopupRuleTableIfMissing(RulePath());
        ASSERT_TRUE(host_.Built());
    }

    // Appends the rules to the password-protected table, each record starting with the popup rule
    // kind.
    static void Store(const std::vector<Rule>& rules) {
        ASSERT_TRUE(OpenTable(RulePath(), kTablePassword));
        for (const Rule& rule : rules) {
            ASSERT_TRUE(AddRecord(
                {kPopupRuleName, rule.title, rule.className, rule.process, rule.size, rule.remark, rule.mode}));
        }
        CloseTable(RulePath());
    }

    static std::vector<Rule> Stored() {
        std::vector<Rule> rules;
        // No rules are returned when the table cannot be opened.
        if (!OpenTable(RulePath(), kTablePassword)) return rules;
        GoToFirstRecord();
        // Walks RecordCount records from the first, checking that field 1 holds the kind and
        // reading fields 2 to 7; SkipRecords moves on one record.
        for (int i = 0; i < RecordCount(); ++i) {
            EXPECT_EQ(ReadText(1), kPopupRuleName);
            rules.push_back({ReadText(2), ReadText(3), ReadText(4), ReadText(5), ReadText(6), ReadInt(7)});
            (void)SkipRecords(1);
        }
        CloseTable(RulePath());
        return rules;
    }

    // Runs the editor over the stand-in while `script` drives it.
    void Edit(const std::function<void(RuleEditorDriver&)>& script) {
        EXPECT_TRUE(RunEditorWith(kEditor, [&] { return RunPopupRuleWindow(host_); }, script));
    }

    EditorRunFolder folder_{{RulePath()}};
    StandInMainWindow host_{main_control::kPopupRules, state_field::kPopupOn, kPopupPeriod, LoadPopupRuleList};
};

// What the boxes and labels show.
struct Shown {
    Rule rule;
    bool storesProcess = false;
    bool storesSize = false;
    std::string count;
    std::string number;
    bool operator==(const Shown&) const = default;
};

// Printed as the rule, then the check boxes, then number/count.
void PrintTo(const Shown& shown, std::ostream* out) {
    PrintTo(shown.rule, out);
    *out << " process " << shown.storesProcess << " size " << shown.storesSize << " " << shown.number << "/"
         << shown.count;
}

Shown ShownBy(const RuleEditorDriver& editor) {
    return {{editor.Text(kTitleBox), editor.Text(kClassBox), editor.Text(kProcessBox), editor.Text(kSizeBox),
             editor.Text(kRemarkBox), editor.Mode()},
            editor.Checked(kProcessCheck),
            editor.Checked(kSizeCheck),
            editor.Text(kCount),
            editor.Text(kNumber)};
}

Shown ShowingRule(const Rule& rule, int number, int count) {
    // A rule shown after loading has its check boxes ticked exactly when its process or size is
    // non-empty. For kFirst as rule 1 of 3, the labels read "1" and "3".
    return {rule, !rule.process.empty(), !rule.size.empty(), std::to_string(count), std::to_string(number)};
}

// Sets the five boxes and the mode but leaves the check boxes alone.
void Type(const RuleEditorDriver& editor, const Rule& rule) {
    editor.SetText(kTitleBox, rule.title);
    editor.SetText(kClassBox, rule.className);
    editor.SetText(kProcessBox, rule.process);
    editor.SetText(kSizeBox, rule.size);
    editor.SetText(kRemarkBox, rule.remark);
    editor.SelectMode(rule.mode);
}

TEST_F(PopupRuleWindowTest, AddStoresTheBoxesAsTheCheckBoxesSayAndShowsTheNewRuleLast) {
    // Both reminders are off, so checking a box shows no message and SetChecked's result stays
    // empty.
    ASSERT_TRUE(WriteSetting(setting::kRecording, "添加尺寸提醒", "1"));
    ASSERT_TRUE(WriteSetting(setting::kRecording, "添加进程提醒", "1"));
    const Rule typed{"广告", "AdClass", "ad.exe", "300x200", "备注", 1};
    const struct {
        Rule typed;
        bool storesProcess;
        bool storesSize;
        Rule stored;
    } cases[] = {
        {typed, true, true, typed},
        {typed, false, false, {"广告", "AdClass", "", "", "备注", 1}},
        {typed, true, false, {"广告", "AdClass", "ad.exe", "", "备注", 1}},
        // Stored untrimmed; a nameless dialog with its size checked.
        {{"", " #32770 ", "", "300x200", " 空格 ", 2}, false, true, {"", " #32770 ", "", "300x200", " 空格 ", 2}},
    };
    // kFirst comes first, so the rule of the n-th case is numbered n + 1.
    Store({kFirst});
    std::vector<Rule> expected{kFirst};
    Edit([&](RuleEditorDriver& editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.stored.className + c.stored.process + c.stored.size);
            Type(editor, c.typed);
            EXPECT_TRUE(SetChecked(editor, kProcessCheck, c.storesProcess).empty());
            EXPECT_TRUE(SetChecked(editor, kSizeCheck, c.storesSize).empty());
            EXPECT_TRUE(editor.Click(kAdd).empty());
            expected.push_back(c.stored);
            const int count = static_cast<int>(expected.size());
            // After Add the editor shows the stored rule as the last one, so the box of an
            // unchecked field is emptied. The second case, for example, shows rule 3 of 3 with an
            // empty process and size.
            EXPECT_EQ(ShownBy(editor), ShowingRule(c.stored, count, count));
            EXPECT_EQ(editor.Rows(), count);
        }
    });
    EXPECT_EQ(Stored(), expected);
}

// A missing title and class leaves the boxes as typed. A nameless dialog without a checked,
// non-blank size makes the editor show the last stored rule again, here kSecond as 2 of 2.
TEST_F(PopupRuleWindowTest, AddRefusesARuleWithoutTitleOrClassOrANamelessDialogWithoutItsSize) {
    const struct {
        Rule typed;
        bool storesSize;
        SeenMessages messages;
        bool lastRuleShownAfter;
    } cases[] = {
        {{"", "", "x.exe", "300x200", "备注", 0}, true, {{kNotice, kAddNeedsTitleOrClass}}, false},
        {{"", " #32770 ", "", "", "备注", 0}, true, {{kNotice, kAddNeedsSize}}, true},
        {{"", "#32770", "", "300x200", "备注", 0}, false, {{kNotice, kAddNeedsSize}}, true},
    };
    Store({kFirst, kSecond});
    Edit([&](RuleEditorDriver& editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.className + c.typed.size);
            Type(editor, c.typed);
            (void)SetChecked(editor, kSizeCheck, c.storesSize);
            const Shown typed = ShownBy(editor);
            EXPECT_EQ(editor.Click(kAdd), c.messages);
            EXPECT_EQ(ShownBy(editor), c.lastRuleShownAfter ? ShowingRule(kSecond, 2, 2) : typed);
        }
    });
    EXPECT_EQ(Stored(), (std::vector<Rule>{kFirst, kSecond}));
}

TEST_F(PopupRuleWindowTest, ModifyRewritesTheCurrentRuleKeepingFieldsWhoseBoxIsUnchecked) {
    ASSERT_TRUE(WriteSetting(setting::kRecording, "添加尺寸提醒", "1"));
    ASSERT_TRUE(WriteSetting(setting::kRecording, "添加进程提醒", "1"));
    // kFirst is stored second, so one click on Next reaches it as rule 2.
    Store({kSecond, kFirst, kThird});
    const Rule typed{"新标题", "NewClass", "new.exe", "640x480", "新备注", 2};
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_TRUE(editor.Click(kNext).empty());
        Type(editor, typed);
        // With the process unchecked, one.exe stays in the table; with the size checked, 640x480
        // is written.
        EXPECT_TRUE(SetChecked(editor, kProcessCheck, false).empty());
        EXPECT_TRUE(SetChecked(editor, kSizeCheck, true).empty());
        EXPECT_TRUE(editor.Click(kModify).empty());
        // Count 3 and number 2; the process box still reads new.exe while its check box is off.
        EXPECT_EQ(ShownBy(editor), (Shown{typed, false, true, "3", "2"})) << "the boxes keep what was typed";
        EXPECT_EQ(Cell(editor, 1, 1), "新标题");
        // Column 3 of the list shows the stored process, one.exe, not the typed one.
        EXPECT_EQ(Cell(editor, 1, 3), "one.exe");
        // Modify goes on working on the rule shown.
        editor.SetText(kRemarkBox, "再改");
        EXPECT_TRUE(editor.Click(kModify).empty());
    });
    // The second Modify changed only the remark, and the process stays one.exe because its box is
    // still unchecked.
    EXPECT_EQ(Stored(), (std::vector<Rule>{kSecond, {"新标题", "NewClass", "one.exe", "640x480", "再改", 2}, kThird}));
}

TEST_F(PopupRuleWindowTest, ModifyRefusesWithItsOwnWordsAndLeavesTheBoxesAsTyped) {
    Store({kFirst, kSecond});
    const struct {
        Rule typed;
        SeenMessages messages;
    } cases[] = {
        {{"", "", "", "", "备注", 0}, {{kNotice, kModifyNeedsTitleOrClass}}},
        {{"", "#32770", "", "", "备注", 0}, {{kNotice, kModifyNeedsSize}}},
    };
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_TRUE(editor.Click(kNext).empty());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.className);
            Type(editor, c.typed);
            const Shown typed = ShownBy(editor);
            EXPECT_EQ(editor.Click(kModify), c.messages);
            // Unlike Add's nameless-dialog refusal, Modify's refusals leave every box and label as
            // typed.
            EXPECT_EQ(ShownBy(editor), typed);
        }
        // Still on rule 2: going on shows rule 2's neighbours.
        EXPECT_EQ(editor.Click(kPrevious), SeenMessages{});
        // kFirst shown as 1 of 2 proves the current record was still 2.
        EXPECT_EQ(ShownBy(editor), ShowingRule(kFirst, 1, 2));
    });
    EXPECT_EQ(Stored(), (std::vector<Rule>{kFirst, kSecond}));
}

TEST_F(PopupRuleWindowTest, AnUnknownStoredModeShowsAsHide) {
    Store({{"怪模式", "Odd", "", "", "", 5}});
    // Both the editor's list and the host's list, refilled on closing, show mode 5 in column 6 as
    // hide.
    Edit([&](RuleEditorDriver& editor) { EXPECT_EQ(Cell(editor, 0, 6), "隐藏"); });
    EXPECT_EQ(ListCell(host_.RuleList(), 0, 6), "隐藏");
}

TEST_F(PopupRuleWindowTest, CheckBoxRemindersAskUntilToldToStop) {
    const struct {
        const char* checkBox;
        const char* key;
        const char* text;
    } cases[] = {
        {kSizeCheck, "添加尺寸提醒",
         "一般的窗口是不需添加窗口尺寸的，此功能仅提供给在处理特殊窗口时用\r\n\r\n"
         "如果窗口标题不得于空且窗口类名不等于 #32770 ，可以不加窗口尺寸！\r\n\r\n"
         "     点 【 是 】不再提醒------------------------点 【 否 】 下次提醒"},
        {kProcessCheck, "添加进程提醒",
         "一般的窗口是不需添加窗口进程的，此功能仅提供给在处理特殊窗口时用\r\n\r\n"
         "     点 【 是 】不再提醒------------------------点 【 否 】 下次提醒"},
    };
    Edit([&](RuleEditorDriver& editor) {
        // Each box starts unchecked and toggles on every click, whatever the answer.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            const SeenMessages reminder{{kNotice, c.text}};
            // On No the reminder shows and its setting is written 0, so it will ask again.
            EXPECT_EQ(editor.Click(c.checkBox, IDNO), reminder);
            EXPECT_EQ(ReadSetting(setting::kRecording, c.key), "0");
            EXPECT_TRUE(editor.Checked(c.checkBox)) << "the click toggles the box as usual";
            // On Yes it is shown once more, and then the setting is 1.
            EXPECT_EQ(editor.Click(c.checkBox, IDYES), reminder);
            EXPECT_EQ(ReadSetting(setting::kRecording, c.key), "1");
            EXPECT_FALSE(editor.Checked(c.checkBox));
            // With the setting at 1, the click shows nothing.
            EXPECT_TRUE(editor.Click(c.checkBox).empty());
            EXPECT_TRUE(editor.Checked(c.checkBox));
        }
    });
}

TEST_F(PopupRuleWindowTest, EscapeClosesTheEditorLikeItsCloseButton) {
    Store({kFirst});
    Edit([&](RuleEditorDriver& editor) {
        ::PostMessageA(editor.Control(kRemarkBox), WM_KEYDOWN, VK_ESCAPE, 0);
        // Escape reaches the remark box, not the editor window itself, and still closes the
        // editor.
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(editor.Window()); }));
    });
    // The host's last period start saw one row, the stored rule.
    EXPECT_EQ(host_.Calls(), kMonitorRestarted);
    EXPECT_EQ(host_.RowsAtLastPeriod(), 1);
}

// The cursor the system shows now, by its hot spot.
POINT CursorHotSpot() {
    CURSORINFO info{sizeof info};
    ICONINFO icon{};
    if (!::GetCursorInfo(&info) || !::GetIconInfo(info.hCursor, &icon)) return {-1, -1};
    // GetIconInfo hands back new mask and colour bitmaps, and these handles take them for the
    // length of this function.
    const BitmapHandle mask(icon.hbmMask);
    const BitmapHandle colour(icon.hbmColor);
    return {static_cast<LONG>(icon.xHotspot), static_cast<LONG>(icon.yHotspot)};
}

HWND CaptureOf(const RuleEditorDriver& editor) {
    GUITHREADINFO info{sizeof info};
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(editor.Window(), nullptr), &info);
    // The fields of info after its size are zero-initialised, so hwndCapture stays null if the
    // call fails or no window has the capture.
    return info.hwndCapture;
}

bool CrossHairShown(HWND picture) {
    const WindowDc dc(picture);
    // One pixel inside the picture box: strong red with little green is taken as the cross-hair
    // being drawn there.
    const COLORREF centre = ::GetPixel(dc.Get(), 16, 17);
    return GetRValue(centre) > 200 && GetGValue(centre) < 100;
}

// A button going down or up at a point of the screen, as the hardware gives it: to the window
// there, or to the one with the capture. The point travels with the button, so a late move of the
// X pointer cannot put it elsewhere.
void Button(DWORD flags, POINT at) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute input runs from 0 to 65535 across the screen. On a screen 1920 pixels wide, x 959
    // maps to MulDiv(959, 65535, 1919) = 32750.
    input.mi.dx = ::MulDiv(at.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ::MulDiv(at.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    ::SendInput(1, &input, sizeof input);
}

POINT MiddleOf(HWND window) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    // The centre in screen coordinates; a window from 20 to 340 gives x 180.
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

// What the picker fills in, read together.
struct Picked {
    std::string className;
    std::string title;
    std::string size;
    std::string remark;
    std::string process;
    bool operator==(const Picked&) const = default;
};

void PrintTo(const Picked& picked, std::ostream* out) {
    *out << "{" << picked.className << "|" << picked.title << "|" << picked.size << "|" << picked.remark << "|"
         << picked.process << "}";
}

Picked PickedBy(const RuleEditorDriver& editor) {
    return {editor.Text(kClassBox), editor.Text(kTitleBox), editor.Text(kSizeBox), editor.Text(kRemarkBox),
            editor.Text(kProcessBox)};
}

TEST_F(PopupRuleWindowTest, PickerFillsTheBoxesFromTheWindowUnderTheDraggedCrossHair) {
    HelperProcess target;
    ASSERT_TRUE(target.Start("--window --class PelvanePickTarget --title 拾取目标 --size 321x123"));
    // Clear of the editor, which opens in the middle of the screen.
    ASSERT_TRUE(::SetWindowPos(target.Window(0), HWND_TOPMOST, 20, 800, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE));
    // Read after the move, since the target is placed topmost at 20,800 without resizing or
    // activating it.
    const POINT overTarget = MiddleOf(target.Window(0));
    // The picker fills in the class, title, size and the helper's program name and empties the
    // remark, which is set to 旧备注 below.
    const Picked pickedTarget{"PelvanePickTarget", "拾取目标", "321x123", "", "window_maker.exe"};
    Edit([&](RuleEditorDriver& editor) {
        editor.SetText(kRemarkBox, "旧备注");
        const HWND picture = editor.Control("获取窗口信息_图片框");
        const POINT overPicture = MiddleOf(picture);
        // A move of the drag as the box with the capture gets it. The X server reports the pointer's
        // moves late, and may put it back where it just was: move again until the boxes show the
        // window, as a user would.
        Picked seen;
        const auto dragOver = [&](POINT at, const Picked& expected) {
            return WaitUntil([&] {
                ::SetCursorPos(at.x, at.y);
                ::SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, 0);
                // seen keeps the last reading so that a failure can print it.
                return (seen = PickedBy(editor)) == expected;
            });
        };
        // Before the drag, the cross-hair is drawn in the box.
        ASSERT_TRUE(WaitUntil([&] { return CrossHairShown(picture); }));

        // Pressing over the box starts the drag: the box takes the capture and the cursor becomes
        // the cross-hair.
        Button(MOUSEEVENTF_LEFTDOWN, overPicture);
        ASSERT_TRUE(WaitUntil([&] { return CursorHotSpot().x == 15 && CursorHotSpot().y == 16; }))
            << "the cross-hair is the cursor";
        EXPECT_TRUE(WaitUntil([&] { return !CrossHairShown(picture); })) << "the cross-hair leaves the box";
        EXPECT_EQ(CaptureOf(editor), picture);
        EXPECT_TRUE(dragOver(overTarget, pickedTarget)) << ::testing::PrintToString(seen);
        // A control has no top-level window of its class, so no program is named.
        const HWND jumpBox = editor.Control(kJumpBox);
        // A child Edit box gives its class, an empty title, its client size and no program.
        EXPECT_TRUE(dragOver(MiddleOf(jumpBox), {"Edit", "", ClientSizeOf(jumpBox), "", ""}))
            << ::testing::PrintToString(seen);
        // Back over the target, the boxes show it again, so the last window under the cursor wins.
        EXPECT_TRUE(dragOver(overTarget, pickedTarget)) << ::testing::PrintToString(seen);

        // Releasing the button ends the drag, and later moves leave the boxes as they were.
        Button(MOUSEEVENTF_LEFTUP, overTarget);
        EXPECT_TRUE(WaitUntil([&] { return CaptureOf(editor) == nullptr; })) << "the mouse is let go";
        EXPECT_TRUE(WaitUntil([&] { return CrossHairShown(picture); })) << "the cross-hair is back in the box";
        ::SetCursorPos(overPicture.x, overPicture.y);
        ::SendMessageA(picture, WM_MOUSEMOVE, 0, 0);
        EXPECT_EQ(PickedBy(editor), pickedTarget) << "moves after the drag pick nothing";
        ::SendMessageA(picture, WM_SETCURSOR, reinterpret_cast<WPARAM>(picture), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(CursorHotSpot().x, 6) << "the box now shows the two-colour pointer";
        EXPECT_EQ(CursorHotSpot().y, 0);
    });
    EXPECT_TRUE(Stored().empty()) << "the picker only fills the boxes";
}

// As the other monitors' timers do with their log tables while the editor is open.
std::atomic<int> g_otherTableUses{0};
std::string g_otherTable;
// Opens the other table without a password, moves to its first record and closes it; the count
// rises even when opening fails.
void CALLBACK UseOtherTable(HWND, UINT, UINT_PTR, DWORD) {
    if (OpenTable(g_otherTable)) {
        GoToFirstRecord();
        CloseTable(g_otherTable);
    }
    ++g_otherTableUses;
}

TEST_F(PopupRuleWindowTest, TablesOpenedAndClosedMeanwhileLeaveTheEditorOnItsOwn) {
    g_otherTable = RunPath("\\config\\其它.zqx");
    // A one-field text table standing for another monitor's log.
    ASSERT_TRUE(CreateTable(g_otherTable, {{"字段", FieldType::Text, 20}}));
    constexpr UINT_PTR kTimer = 9;
    // Every 5 ms the host's thread opens and closes the other table while the editor works.
    ASSERT_TRUE(::SetTimer(host_.Window(), kTimer, 5, UseOtherTable));
    Store({kFirst, kSecond});
    Edit([&](RuleEditorDriver& editor) {
        // Waits for at least two more uses, so the other table is opened and closed between each
        // pair of editor steps.
        const auto otherTableUsed = [] {
            const int before = g_otherTableUses;
            EXPECT_TRUE(WaitUntil([&] { return g_otherTableUses >= before + 2; }));
        };
        otherTableUsed();
        EXPECT_TRUE(editor.Click(kNext).empty());
        EXPECT_EQ(ShownBy(editor), ShowingRule(kSecond, 2, 2));
        otherTableUsed();
        Type(editor, kSecond);
        editor.SetText(kTitleBox, "第三个");
        // The new rule copies kSecond's fields except the title and is added as rule 3.
        EXPECT_TRUE(editor.Click(kAdd).empty());
        otherTableUsed();
        EXPECT_TRUE(editor.Click(kPrevious).empty());
        // Previous from the added rule 3 lands on rule 2 of 3, so the rule table's own positions
        // are intact.
        EXPECT_EQ(ShownBy(editor), ShowingRule(kSecond, 2, 3));
        otherTableUsed();
        // Selecting the list's first row shows rule 1.
        EXPECT_TRUE(editor.SelectRow(0).empty());
        EXPECT_EQ(ShownBy(editor), ShowingRule(kFirst, 1, 3));
    });
    ::KillTimer(host_.Window(), kTimer);
    // After closing, the host saw three rows at its last period call.
    EXPECT_EQ(host_.RowsAtLastPeriod(), 3);
    EXPECT_EQ(Stored(), (std::vector<Rule>{kFirst, kSecond, {"第三个", "AdTwo", "", "", "二号", 1}}));
    ::DeleteFileA(g_otherTable.c_str());
}
}  // namespace
