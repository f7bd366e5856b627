/*
 * Tests BuildForm by building templates into a TestWindow and reading back the real Win32 windows.
 * The checks cover each control kind's class, style bits, parent and place; combo items; the
 * stacking order of group boxes and panels; submenus made from item levels; and names and ids
 * surviving a move of BuiltForm. Broken templates must fail both IsValidFormTemplate and BuildForm
 * and leave the window with no child and no menu, while the smallest templates must build.
 */
#include "windows/form_builder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "windows/tests/test_window.h"

namespace {
using enum ControlKind;

// One row of each kind, kept in a function static so that the checks can look up a control's own
// row by name and compare it with what was built.
const FormTemplate& AllKindsForm() {
    static const FormTemplate form{
        400, 300, "全部控件",
        {{.name = "标签", .kind = Label, .left = 5, .top = 5, .width = 60, .height = 20, .caption = "标签文本"},
         {.name = "透明标签", .kind = TransparentLabel, .left = 70, .top = 5, .width = 60, .height = 20, .caption = "透明"},
         {.name = "按钮", .kind = Button, .left = 5, .top = 30, .width = 60, .height = 24, .caption = "按钮"},
         {.name = "图形按钮", .kind = ImageButton, .left = 70, .top = 30, .width = 76, .height = 20, .image = "switch_on"},
         {.name = "选择框", .kind = CheckBox, .left = 150, .top = 30, .width = 80, .height = 20, .caption = "选择"},
         {.name = "单选框", .kind = RadioButton, .left = 240, .top = 30, .width = 80, .height = 20, .caption = "单选"},
         {.name = "组合框", .kind = ComboBox, .left = 5, .top = 60, .width = 120, .height = 24,
          .items = {"甲", "乙", "丙"}},
         {.name = "编辑框", .kind = EditBox, .left = 130, .top = 60, .width = 120, .height = 24, .caption = "文本"},
         {.name = "多行编辑框", .kind = EditBox, .left = 260, .top = 60, .width = 120, .height = 60,
          .multiLine = true, .readOnly = true},
         {.name = "图片框", .kind = PictureBox, .left = 5, .top = 90, .width = 37, .height = 37, .image = "feature_web"},
         {.name = "外形框", .kind = Shape, .left = 50, .top = 90, .width = 100, .height = 1},
         {.name = "分组框", .kind = GroupBox, .left = 5, .top = 130, .width = 180, .height = 80, .caption = "分组"},
         {.name = "超级列表框", .kind = ListView, .left = 190, .top = 130, .width = 200, .height = 80,
          .columns = {{"甲", 60}, {"乙", 80}}},
         {.name = "高级选择夹", .kind = Tab, .left = 5, .top = 215, .width = 390, .height = 80,
          .pages = {{"页一", "第一页"}, {"页二", "第二页"}}},
         {.name = "面板", .kind = Panel, .parent = "页一", .left = 10, .top = 10, .width = 150, .height = 60},
         {.name = "时钟", .kind = Timer},
         {.name = "通用对话框", .kind = CommonDialog, .left = 5, .top = 5, .width = 26, .height = 26,
          .fileFilter = "(*.zqx)|*.zqx", .defaultExtension = "zqx"}},
        {}};
    return form;
}

// The control's style, masked by styleMask, must equal style. A mask of 0 with style 0, used for
// the tab and the panel, checks the class only, and the edit row's style of 0 asks for a
// single-line, editable box.
struct KindCase {
    const char* name;
    const char* className;
    DWORD styleMask;
    DWORD style;
};

// Numbers the direct children from the top of the z order down, so a smaller number lies above a
// larger one: GW_CHILD yields the topmost child and GW_HWNDNEXT the next one below.
std::map<HWND, int> ZOrderOfChildren(HWND window) {
    int order = 0;
    std::map<HWND, int> zOrder;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) zOrder[child] = order++;
    return zOrder;
}

class BuiltFormTest : public ::testing::Test {
protected:
    // ASSERT_TRUE inside this helper returns only from Build, not from the test, so a failed build
    // shows up again in the caller's own checks on the controls.
    void Build(const FormTemplate& form) { ASSERT_TRUE(BuildForm(window_.Handle(), form, built_)); }
    [[nodiscard]] HWND Window() const { return window_.Handle(); }

    TestWindow window_;
    BuiltForm built_;
};

TEST_F(BuiltFormTest, EveryKindIsARealControlOfItsClassWhereTheTablePutsIt) {
    Build(AllKindsForm());
    const KindCase cases[] = {
        {"标签", "Static", SS_TYPEMASK, SS_LEFT},
        {"透明标签", "Static", SS_TYPEMASK, SS_LEFT},
        {"按钮", "Button", BS_TYPEMASK, BS_PUSHBUTTON},
        {"图形按钮", "Button", BS_TYPEMASK, BS_OWNERDRAW},
        {"选择框", "Button", BS_TYPEMASK, BS_AUTOCHECKBOX},
        {"单选框", "Button", BS_TYPEMASK, BS_AUTORADIOBUTTON},
        {"组合框", "ComboBox", CBS_DROPDOWNLIST, CBS_DROPDOWNLIST},
        {"编辑框", "Edit", ES_MULTILINE | ES_READONLY, 0},
        {"多行编辑框", "Edit", ES_MULTILINE | ES_READONLY, ES_MULTILINE | ES_READONLY},
        {"图片框", "Static", SS_TYPEMASK, SS_OWNERDRAW},
        {"外形框", "Static", SS_TYPEMASK, SS_OWNERDRAW},
        {"分组框", "Button", BS_TYPEMASK, BS_GROUPBOX},
        {"超级列表框", "SysListView32", LVS_TYPEMASK, LVS_REPORT},
        {"高级选择夹", "SysTabControl32", 0, 0},
        {"面板", "PelvaneFormPanel", 0, 0},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.className);
        const HWND control = built_.Control(c.name);
        ASSERT_NE(control, nullptr);
        char className[64] = {};
        ::GetClassNameA(control, className, sizeof className);
        EXPECT_STREQ(className, c.className);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrA(control, GWL_STYLE)) & c.styleMask, c.style);
        const ControlSpec& row = *std::find_if(AllKindsForm().controls.begin(), AllKindsForm().controls.end(),
                                                [&](const ControlSpec& s) { return s.name == c.name; });
        // A row with no parent must sit on the window; any other row is checked against the window
        // built for its parent, which for 面板 is the tab page 页一.
        const HWND container = row.parent.empty() ? Window() : built_.Control(row.parent);
        EXPECT_EQ(::GetParent(control), container);
        // Position and size are compared with the row's own left, top, width and height, in the
        // container's coordinates.
        const RECT bounds = RectIn(control, container);
        EXPECT_EQ(bounds.left, row.left);
        EXPECT_EQ(bounds.top, row.top);
        EXPECT_EQ(bounds.right - bounds.left, row.width);
        EXPECT_EQ(bounds.bottom - bounds.top, row.height);
    }
    // A timer gets a nonzero id but no window, while a common dialog gets neither a window nor an
    // id.
    EXPECT_NE(built_.TimerId("时钟"), 0u);
    EXPECT_EQ(built_.Control("通用对话框"), nullptr) << "a common dialog has no window";
    EXPECT_EQ(built_.ControlId("通用对话框"), 0);
    // The template's title becomes the window's text.
    EXPECT_EQ(ControlText(Window()), "全部控件");
}

TEST_F(BuiltFormTest, ComboBoxListsItsItems) {
    Build(AllKindsForm());
    const HWND combo = built_.Control("组合框");
    // Index 2 is the third item, so the items must be kept in template order.
    ASSERT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    char item[16] = {};
    ::SendMessageA(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "丙");
}

TEST_F(BuiltFormTest, GroupBoxContentsSitInsideItsFrameAboveIt) {
    // The inner label comes first in the table: its group boxes are made for it on the way.
    const FormTemplate form{
        300, 200, "",
        {{.name = "内框标签", .kind = Label, .parent = "内框", .left = 5, .top = 6, .width = 40, .height = 20, .caption = "内"},
         {.name = "框", .kind = GroupBox, .left = 100, .top = 50, .width = 150, .height = 120, .caption = "外框"},
         {.name = "框内标签", .kind = Label, .parent = "框", .left = 10, .top = 20, .width = 40, .height = 20, .caption = "甲"},
         {.name = "内框", .kind = GroupBox, .parent = "框", .left = 30, .top = 40, .width = 80, .height = 60}},
        {}};
    Build(form);
    const RECT inFrame = RectIn(built_.Control("框内标签"), built_.Control("框"));
    EXPECT_EQ(inFrame.left, 10);
    EXPECT_EQ(inFrame.top, 20);
    const RECT inInner = RectIn(built_.Control("内框标签"), built_.Control("内框"));
    EXPECT_EQ(inInner.left, 5);
    EXPECT_EQ(inInner.top, 6);
    // Offsets add up through the frames: (5, 6) in 内框, which is at (30, 40) in 框, which is at
    // (100, 50), gives (135, 96) on the window.
    const RECT onWindow = RectIn(built_.Control("内框标签"), Window());
    EXPECT_EQ(onWindow.left, 135);
    EXPECT_EQ(onWindow.top, 96);

    // Each frame's contents must lie above it, even though the inner label was listed before both
    // frames.
    std::map<HWND, int> zOrder = ZOrderOfChildren(Window());
    EXPECT_LT(zOrder[built_.Control("框内标签")], zOrder[built_.Control("框")]);
    EXPECT_LT(zOrder[built_.Control("内框标签")], zOrder[built_.Control("内框")]);
}

TEST_F(BuiltFormTest, PanelContentsSitInsideItOnTheWindowAboveIt) {
    // As in the rule editors: the panel comes last in the table, a group box sits inside it.
    const FormTemplate form{
        300, 220, "",
        {{.name = "标题", .kind = TransparentLabel, .left = 16, .top = 10, .width = 100, .height = 24, .caption = "标题"},
         {.name = "按钮", .kind = Button, .parent = "面板", .left = 10, .top = 70, .width = 60, .height = 24, .caption = "按钮"},
         {.name = "框内图片", .kind = PictureBox, .parent = "框", .left = 13, .top = 14, .width = 34, .height = 34},
         {.name = "框", .kind = GroupBox, .parent = "面板", .left = 24, .top = 4, .width = 200, .height = 54},
         {.name = "对话框", .kind = CommonDialog, .parent = "面板", .left = 100, .top = 100, .width = 26, .height = 26},
         {.name = "面板", .kind = Shape, .left = 8, .top = 38, .width = 280, .height = 170}},
        {}};
    Build(form);
    const struct {
        const char* name;
        LONG left;
        LONG top;
    } cases[] = {{"面板", 8, 38}, {"按钮", 18, 108}, {"框", 32, 42}, {"框内图片", 45, 56}, {"标题", 16, 10}};
    for (const auto& c : cases) {
        // left * 1000 + top gives each case its own trace number, such as 18108 for the button.
        SCOPED_TRACE(c.left * 1000 + c.top);
        const HWND control = built_.Control(c.name);
        EXPECT_EQ(::GetParent(control), Window()) << "panels and frames hold their controls on the window";
        const RECT onWindow = RectIn(control, Window());
        EXPECT_EQ(onWindow.left, c.left);
        EXPECT_EQ(onWindow.top, c.top);
    }
    // A common dialog placed in the panel still gets no window.
    EXPECT_EQ(built_.Control("对话框"), nullptr);

    const std::map<HWND, int> zOrder = ZOrderOfChildren(Window());
    const int panel = zOrder.at(built_.Control("面板"));
    EXPECT_EQ(panel, static_cast<int>(zOrder.size()) - 1) << "the panel lies under everything";
    EXPECT_LT(zOrder.at(built_.Control("框内图片")), zOrder.at(built_.Control("框")));
    EXPECT_LT(zOrder.at(built_.Control("框")), panel);
    // (48, 120) in client coordinates lies inside both the panel and the button, which covers 18
    // to 78 across and 108 to 132 down. The child found there must be the button.
    POINT middle{48, 120};
    EXPECT_EQ(::ChildWindowFromPoint(Window(), middle), built_.Control("按钮")) << "clicks reach the panel's controls";
}

TEST_F(BuiltFormTest, SubmenusFollowItemLevels) {
    const FormTemplate form{
        100, 100, "",
        {},
        {{"菜单", {{"甲"}, {"乙", 1}, {"丙", 1}, {"丁", 2}, {"戊"}, {"-"}, {"己"}}}, {"另一个", {{"甲"}}}}};
    // Levels nest the items: 甲 at level 0 opens a submenu of 乙 and 丙, and 丙 opens one holding 丁.
    // The top menu therefore holds 甲, 戊, the separator and 己: four items, with the separator at
    // position 2.
    Build(form);
    const HMENU menu = built_.Menu("菜单");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(::GetMenuItemCount(menu), 4);
    const HMENU submenu = ::GetSubMenu(menu, 0);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(::GetMenuItemCount(submenu), 2);
    ASSERT_NE(::GetSubMenu(submenu, 1), nullptr);
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(submenu, 1)), 1);
    EXPECT_EQ(::GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));

    // A leaf's id is the command of its menu item and maps back to its name; ids stay distinct
    // across menus.
    const UINT leaf = built_.MenuItemId("菜单", "丁");
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(submenu, 1), 0), leaf);
    EXPECT_EQ(built_.MenuItemName(leaf), "丁");
    EXPECT_EQ(built_.MenuItemName(built_.MenuItemId("菜单", "己")), "己");
    EXPECT_NE(built_.MenuItemId("另一个", "甲"), built_.MenuItemId("菜单", "乙"));
    EXPECT_EQ(built_.MenuItemId("菜单", "甲"), 0u) << "an item that opens a submenu has no command";
}

TEST_F(BuiltFormTest, MovedFormStillFindsItsControls) {
    Build(AllKindsForm());
    const HWND label = built_.Control("标签");
    const int id = built_.ControlId("标签");
    // After the move, the same handles, ids and lookups work; an unknown name gives nullptr or id
    // 0, and id 0 gives an empty name.
    const BuiltForm moved(std::move(built_));
    EXPECT_EQ(moved.Control("标签"), label);
    EXPECT_EQ(moved.NameOfId(id), "标签");
    EXPECT_EQ(::GetDlgCtrlID(label), id);
    EXPECT_EQ(moved.Control("没有"), nullptr);
    EXPECT_EQ(moved.ControlId("没有"), 0);
    EXPECT_EQ(moved.NameOfId(0), "");
}

struct RejectedCase {
    const char* why;
    FormTemplate form;
};

TEST(BuildFormTest, RejectsBrokenTemplatesAndLeavesTheWindowEmpty) {
    // The cases cover a name shared between controls, pages, timers or menus; a parent that is
    // missing, cannot hold controls or nests in a loop; and menu levels that start high, jump two,
    // or hang under a separator.
    const RejectedCase cases[] = {
        {"two controls share a name",
         {10, 10, "", {{.name = "甲", .kind = Label}, {.name = "甲", .kind = Button}}, {}}},
        {"a page has a control's name",
         {10, 10, "", {{.name = "甲", .kind = Label}, {.name = "乙", .kind = Tab, .pages = {{"甲", "页"}}}}, {}}},
        {"a timer has a control's name", {10, 10, "", {{.name = "甲", .kind = Label}, {.name = "甲", .kind = Timer}}, {}}},
        {"a control has no name", {10, 10, "", {{.name = "", .kind = Label}}, {}}},
        {"the parent is not in the window", {10, 10, "", {{.name = "甲", .kind = Label, .parent = "乙"}}, {}}},
        {"the parent holds no controls",
         {10, 10, "", {{.name = "乙", .kind = Button}, {.name = "甲", .kind = Label, .parent = "乙"}}, {}}},
        {"group boxes inside each other",
         {10, 10, "", {{.name = "甲", .kind = GroupBox, .parent = "乙"}, {.name = "乙", .kind = GroupBox, .parent = "甲"}}, {}}},
        {"a group box inside itself", {10, 10, "", {{.name = "甲", .kind = GroupBox, .parent = "甲"}}, {}}},
        {"a menu starts below the top", {10, 10, "", {}, {{"菜单", {{"甲", 1}}}}}},
        {"a menu skips a level", {10, 10, "", {}, {{"菜单", {{"甲"}, {"乙", 2}}}}}},
        {"a submenu under a separator", {10, 10, "", {}, {{"菜单", {{"-"}, {"乙", 1}}}}}},
        {"two menus share a name", {10, 10, "", {}, {{"菜单", {{"甲"}}}, {"菜单", {{"乙"}}}}}},
    };
    // Each case gets a fresh window, so the empty-window check sees only that case's attempt, and
    // validation and building must agree.
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.why);
        const TestWindow window;
        BuiltForm built;
        EXPECT_FALSE(IsValidFormTemplate(c.form));
        EXPECT_FALSE(BuildForm(window.Handle(), c.form, built));
        EXPECT_EQ(::GetWindow(window.Handle(), GW_CHILD), nullptr);
        EXPECT_EQ(built.Menu("菜单"), nullptr);
    }
}

TEST(BuildFormTest, AcceptsTheSmallestTemplates) {
    // A timer named 甲 beside a menu item 甲 is accepted, so menu item names do not clash with
    // control names, and a menu may open with a separator.
    const FormTemplate cases[] = {
        {10, 10, "", {}, {}},
        {10, 10, "", {{.name = "甲", .kind = Timer}}, {{"菜单", {{"-"}, {"甲"}}}}},
    };
    for (const FormTemplate& form : cases) {
        const TestWindow window;
        BuiltForm built;
        EXPECT_TRUE(BuildForm(window.Handle(), form, built));
    }
}
}  // namespace
