// The layouts of the three rule editors and the home-page lock window, built into a real window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "windows/form_builder.h"
#include "windows/home_page_lock_window_layout.h"
#include "windows/images/window_images.h"
#include "windows/popup_rule_window_layout.h"
#include "windows/process_rule_window_layout.h"
#include "windows/tests/test_window.h"
#include "windows/web_page_rule_window_layout.h"

namespace {
using enum ControlKind;

// One layout's expected client size, window caption, title label text and row count. The count
// includes rows that build no window.
struct WindowCase {
    const char* name;
    const FormTemplate& (*layout)();
    int width;
    int height;
    const char* caption;
    const char* title;
    size_t controls;
};

// The web page editor's window caption is expected to be empty.
const WindowCase kWindows[] = {
    {"HomePageLockWindow", HomePageLockWindowLayout, 444, 304, "IE主页锁定", "IE 主页锁定", 12},
    {"PopupRuleWindow", PopupRuleWindowLayout, 714, 536, "弹窗管理", "弹窗管理 - 添加规则", 38},
    {"ProcessRuleWindow", ProcessRuleWindowLayout, 714, 504, "进程管理", "进程管理 - 添加规则", 31},
    {"WebPageRuleWindow", WebPageRuleWindowLayout, 714, 504, "", "网页管理 - 添加规则", 32},
};

// Names the window in the test's name and messages.
void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

// Maps a control kind to the Win32 class it must be built as. Image buttons, check boxes, radio
// buttons and group boxes are all "Button", and any kind not listed, shapes and labels among them,
// falls through to "Static".
const char* ClassOf(ControlKind kind) {
    switch (kind) {
    case Button:
    case ImageButton:
    case CheckBox:
    case RadioButton:
    case GroupBox:
        return "Button";
    case ComboBox:
        return "ComboBox";
    case EditBox:
        return "Edit";
    case ListView:
        return "SysListView32";
    default:
        return "Static";
    }
}

// A linear search by name. An absent name returns one shared default ControlSpec rather than
// failing, and that spec's empty parent ends PlaceOnWindow's walk.
const ControlSpec& Row(const FormTemplate& layout, const std::string& name) {
    for (const ControlSpec& row : layout.controls) {
        if (row.name == name) return row;
    }
    static const ControlSpec none;
    return none;
}

// Where the table puts a control in the window's client area: its place in its container, plus
// the container's place, up to the window.
POINT PlaceOnWindow(const FormTemplate& layout, const ControlSpec& row) {
    // For a control at (10,20) inside the panel at (8,38), the loop adds the panel once and stops
    // at its empty parent, giving (18,58). A group box inside the panel adds its own offset first.
    POINT at{row.left, row.top};
    for (std::string parent = row.parent; !parent.empty();) {
        const ControlSpec& container = Row(layout, parent);
        at.x += container.left;
        at.y += container.top;
        parent = container.parent;
    }
    return at;
}

class RuleWindowLayoutTest : public ::testing::TestWithParam<WindowCase> {
protected:
    // An ASSERT in SetUp stops the test, so no case runs against a half-built form.
    void SetUp() override { ASSERT_TRUE(BuildForm(window_.Handle(), Layout(), form_)); }
    [[nodiscard]] const FormTemplate& Layout() const { return GetParam().layout(); }

    TestWindow window_;
    BuiltForm form_;
};

// The window's caption and the title label's text are checked separately, because the two differ
// in every case.
TEST_P(RuleWindowLayoutTest, ClientAreaAndCaptionAreTheTables) {
    RECT client{};
    ::GetClientRect(window_.Handle(), &client);
    EXPECT_EQ(client.right, GetParam().width);
    EXPECT_EQ(client.bottom, GetParam().height);
    EXPECT_EQ(ControlText(window_.Handle()), GetParam().caption);
    EXPECT_EQ(Layout().controls.size(), GetParam().controls);
    EXPECT_EQ(ControlText(form_.Control("透明标签1")), GetParam().title);
}

TEST_P(RuleWindowLayoutTest, OnlyTheTitleAndThePanelSitOnTheWindowItself) {
    for (const ControlSpec& row : Layout().controls) {
        // The trace identifies a row by its place: a control at (45,56) shows as 45056.
        SCOPED_TRACE(row.left * 1000 + row.top);
        const bool onWindow = row.name == "透明标签1" || row.name == "外形框1";
        EXPECT_EQ(row.parent.empty(), onWindow);
        if (!row.parent.empty()) {
            // Only one level of nesting is allowed, inside the panel or the single group box.
            EXPECT_TRUE(row.parent == "外形框1" || row.parent == "分组框1");
        }
    }
    const ControlSpec& panel = Row(Layout(), "外形框1");
    EXPECT_EQ(panel.kind, Shape);
    EXPECT_EQ(panel.left, 8);
    EXPECT_EQ(panel.top, 38);
}

TEST_P(RuleWindowLayoutTest, EveryControlIsARealChildWindowWhereTheTablePutsIt) {
    for (const ControlSpec& row : Layout().controls) {
        SCOPED_TRACE(row.left * 1000 + row.top);
        const HWND control = form_.Control(row.name);
        // Common dialog rows have no window, so the form has no handle for them.
        if (row.kind == CommonDialog) {
            EXPECT_EQ(control, nullptr);
            continue;
        }
        ASSERT_NE(control, nullptr);
        char className[64] = {};
        ::GetClassNameA(control, className, sizeof className);
        EXPECT_STREQ(className, ClassOf(row.kind));
        // Every control is a direct child of the window, even one listed inside a container. This
        // is why its expected place is the summed PlaceOnWindow offset.
        EXPECT_EQ(::GetParent(control), window_.Handle());
        EXPECT_TRUE(::IsWindowVisible(control));
        const POINT at = PlaceOnWindow(Layout(), row);
        const RECT bounds = RectIn(control, window_.Handle());
        EXPECT_EQ(bounds.left, at.x);
        EXPECT_EQ(bounds.top, at.y);
        EXPECT_EQ(bounds.right - bounds.left, row.width);
        EXPECT_EQ(bounds.bottom - bounds.top, row.height);
        EXPECT_EQ(ControlText(control), row.caption);
    }
}

TEST_P(RuleWindowLayoutTest, ClicksInsideThePanelReachItsControls) {
    for (const ControlSpec& row : Layout().controls) {
        // Shapes, group boxes and combo boxes are not checked.
        if (row.kind == CommonDialog || row.kind == Shape || row.kind == GroupBox || row.kind == ComboBox) continue;
        SCOPED_TRACE(row.left * 1000 + row.top);
        const POINT at = PlaceOnWindow(Layout(), row);
        // Clear of the one-pixel overlaps between neighbouring rows.
        const POINT inside{at.x + row.width - 3, at.y + row.height / 2};
        // ChildWindowFromPointEx returns the first visible child in Z order that contains the
        // point, so each control must sit above the panel and group box it overlaps.
        EXPECT_EQ(::ChildWindowFromPointEx(window_.Handle(), inside, CWP_SKIPINVISIBLE), form_.Control(row.name));
    }
}

TEST_P(RuleWindowLayoutTest, EveryPictureTheLayoutNamesIsBuiltIn) {
    for (const ControlSpec& row : Layout().controls) {
        // Every image name a row gives must resolve to non-empty built-in bytes.
        EXPECT_TRUE(row.image.empty() || !WindowImageBytes(row.image).empty()) << row.image;
    }
}

std::string WindowName(const ::testing::TestParamInfo<WindowCase>& window) { return window.param.name; }

// Each window's name becomes its test's suffix.
INSTANTIATE_TEST_SUITE_P(Windows, RuleWindowLayoutTest, ::testing::ValuesIn(kWindows), WindowName);

// Places on the window worked out by hand, across a panel and a group box.
TEST(RuleWindowLayouts, ContainersShiftTheirControls) {
    // Each case gives a control's expected top-left in the client area, summed by hand from its
    // containers.
    const struct {
        const FormTemplate& (*layout)();
        const char* name;
        int left;
        int top;
    } cases[] = {
        {PopupRuleWindowLayout, "获取窗口信息_图片框", 45, 56},
        {PopupRuleWindowLayout, "标签2", 94, 67},
        {PopupRuleWindowLayout, "窗口标题_编辑框", 98, 143},
        {PopupRuleWindowLayout, "透明标签1", 16, 10},
        {ProcessRuleWindowLayout, "透明标签2", 330, 60},
        {ProcessRuleWindowLayout, "进程监控管理_超级列表框", 30, 281},
        {WebPageRuleWindowLayout, "获取窗口信息_图片框", 45, 56},
        {HomePageLockWindowLayout, "主页_编辑框", 82, 197},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left * 1000 + c.top);
        // Each case builds into its own fresh window, so the checks do not share a form.
        const TestWindow window;
        BuiltForm form;
        ASSERT_TRUE(BuildForm(window.Handle(), c.layout(), form));
        const RECT bounds = RectIn(form.Control(c.name), window.Handle());
        EXPECT_EQ(bounds.left, c.left);
        EXPECT_EQ(bounds.top, c.top);
    }
}

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const auto count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The reported length excludes the terminator, so one byte is added for it and resize
        // drops it afterwards.
        std::string item(static_cast<size_t>(::SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(item.size() - 1);
        items.push_back(item);
    }
    return items;
}

TEST(RuleWindowLayouts, ComboBoxesListTheirActionsInCodeOrder) {
    const struct {
        const FormTemplate& (*layout)();
        std::vector<std::string> items;
    } cases[] = {
        {PopupRuleWindowLayout, {"关闭", "隐藏", "无动作"}},
        {WebPageRuleWindowLayout, {"模拟关闭", "结束进程"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.size());
        const TestWindow window;
        BuiltForm form;
        ASSERT_TRUE(BuildForm(window.Handle(), c.layout(), form));
        const HWND combo = form.Control("执行模式_组合框");
        // The low two style bits hold the combo type, and CBS_DROPDOWNLIST means the box takes no
        // typed text.
        EXPECT_EQ(::GetWindowLongPtrA(combo, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
        // Each item's position in the expected list is its index in the combo box.
        EXPECT_EQ(ComboItems(combo), c.items);
    }
}

std::vector<ListColumn> Columns(HWND list) {
    std::vector<ListColumn> columns;
    // The header's item count is the list's column count.
    const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const auto count = static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char title[64] = {};
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.pszText = title;
        // Titles longer than the 64-byte buffer come back truncated.
        column.cchTextMax = sizeof title;
        ::SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
        columns.push_back({title, column.cx});
    }
    return columns;
}

TEST(RuleWindowLayouts, ListsHaveTheirColumns) {
    const struct {
        const FormTemplate& (*layout)();
        const char* list;
        std::vector<std::pair<std::string, int>> columns;
    } cases[] = {
        {PopupRuleWindowLayout,
         "窗口监控管理_超级列表框",
         {{"编号", 40}, {"窗口标题", 100}, {"窗口类名", 100}, {"窗口进程", 100}, {"窗口尺寸", 80}, {"窗口备注", 150},
          {"执行模式", 70}}},
        {ProcessRuleWindowLayout,
         "进程监控管理_超级列表框",
         {{"编号", 50}, {"程序进程（选填）", 150}, {"后台进程（必填）", 150}, {"依赖进程（选填）", 150}, {"进程备注", 150}}},
        {WebPageRuleWindowLayout,
         "网页监控管理_超级列表框",
         {{"编号", 40}, {"网页标题(必填，可填前部分)", 340}, {"网页备注（可空）", 200}, {"执行模式", 70}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const TestWindow window;
        BuiltForm form;
        ASSERT_TRUE(BuildForm(window.Handle(), c.layout(), form));
        const HWND list = form.Control(c.list);
        // LVS_TYPEMASK isolates the view style, which must be report view for columns to show.
        EXPECT_EQ(::GetWindowLongPtrA(list, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
        std::vector<std::pair<std::string, int>> actual;
        for (const ListColumn& column : Columns(list)) actual.emplace_back(column.title, column.width);
        EXPECT_EQ(actual, c.columns);
    }
}

TEST(RuleWindowLayouts, RuleFileDialogsOpenZqxFiles) {
    using Layout = const FormTemplate& (*)();
    // Every rule editor's common dialog must filter and default to .zqx.
    for (const Layout layout : {PopupRuleWindowLayout, ProcessRuleWindowLayout, WebPageRuleWindowLayout}) {
        const ControlSpec& dialog = Row(layout(), "通用对话框1");
        EXPECT_EQ(dialog.kind, CommonDialog);
        EXPECT_EQ(dialog.fileFilter, "(*.zqx)|*.zqx");
        EXPECT_EQ(dialog.defaultExtension, "zqx");
    }
}

TEST(RuleWindowLayouts, HelpLabelsAndPickersShowTheHandCursor) {
    const struct {
        const FormTemplate& (*layout)();
        const char* name;
    } cases[] = {
        {PopupRuleWindowLayout, "透明标签2"},        {PopupRuleWindowLayout, "获取窗口信息_图片框"},
        {ProcessRuleWindowLayout, "透明标签2"},      {WebPageRuleWindowLayout, "透明标签2"},
        {WebPageRuleWindowLayout, "获取窗口信息_图片框"},
    };
    const HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestWindow window;
        BuiltForm form;
        ASSERT_TRUE(BuildForm(window.Handle(), c.layout(), form));
        const HWND control = form.Control(c.name);
        ::SetCursor(nullptr);
        ::SendMessageA(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), hand);
    }
}

TEST(RuleWindowLayouts, RuleListsAskForTheRowsTheyShow) {
    const struct {
        const FormTemplate& (*layout)();
        const char* list;
    } cases[] = {
        {PopupRuleWindowLayout, "窗口监控管理_超级列表框"},
        {ProcessRuleWindowLayout, "进程监控管理_超级列表框"},
        {WebPageRuleWindowLayout, "网页监控管理_超级列表框"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const TestWindow window;
        BuiltForm form;
        ASSERT_TRUE(BuildForm(window.Handle(), c.layout(), form));
        // LVS_OWNERDATA makes the list virtual: it holds only a row count and asks for each row's
        // text when it draws.
        EXPECT_NE(::GetWindowLongA(form.Control(c.list), GWL_STYLE) & LVS_OWNERDATA, 0) << "thousands of rules list at once";
    }
}
}  // namespace
