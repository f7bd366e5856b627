/*
 * Builds MainWindowLayout into a test window and checks the built form against the layout table.
 * Every non-timer row must become a child window with the expected class, parent, rectangle,
 * caption, visibility and id. The tab's pages, the lists' columns, the menus, the timers and the
 * named images must also agree with the table. BuiltForm is asked by name for controls, menus,
 * menu item ids, timer ids and control ids, and by id back to a name, so each test checks both
 * directions. SetUp builds a fresh form for every test.
 */
#include "windows/main_window_layout.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "windows/form_builder.h"
#include "windows/images/window_images.h"
#include "windows/tests/test_window.h"

namespace {
using enum ControlKind;
// The tab control's name in the layout.
constexpr char kTab[] = "高级选择夹1";
// The first page's name, also used as the parent name of the controls on it.
constexpr char kFrontPage[] = "首页";

// The window class each kind must be created with: the five button-like kinds all use "Button", a
// panel uses the builder's own class, and any kind not listed, labels included, must be "Static".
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
    case Tab:
        return "SysTabControl32";
    case Panel:
        return "PelvaneFormPanel";
    default:
        return "Static";
    }
}

// Reads an item's text by position into a zeroed 128-byte buffer, so a separator or a failed read
// gives "".
std::string MenuText(HMENU menu, UINT position) {
    char text[128] = {};
    ::GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

class MainWindowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BuildForm(window_.Handle(), MainWindowLayout(), form_)); }

    TestWindow window_;
    BuiltForm form_;
};

// The table's client size is 775 by 560, and the window's own text stays empty.
TEST_F(MainWindowLayoutTest, ClientAreaIsTheTablesSize) {
    RECT client{};
    ::GetClientRect(window_.Handle(), &client);
    EXPECT_EQ(client.right, 775);
    EXPECT_EQ(client.bottom, 560);
    EXPECT_EQ(ControlText(window_.Handle()), "");
}

// Timers have no window, so their rows are skipped. The trace packs a row's position as
// left*1000+top, so a control at (12, 340) shows 12340 and points to the failing row. Bounds are
// measured in the container, which is the main window for rows with no parent and the named parent
// control otherwise.
TEST_F(MainWindowLayoutTest, EveryControlIsARealChildWindowWhereTheTablePutsIt) {
    for (const ControlSpec& row : MainWindowLayout().controls) {
        if (row.kind == Timer) continue;
        SCOPED_TRACE(row.left * 1000 + row.top);
        const HWND control = form_.Control(row.name);
        ASSERT_NE(control, nullptr);
        char className[64] = {};
        ::GetClassNameA(control, className, sizeof className);
        EXPECT_STREQ(className, ClassOf(row.kind));
        const HWND container = row.parent.empty() ? window_.Handle() : form_.Control(row.parent);
        EXPECT_EQ(::GetParent(control), container);
        const RECT bounds = RectIn(control, container);
        EXPECT_EQ(bounds.left, row.left);
        EXPECT_EQ(bounds.top, row.top);
        EXPECT_EQ(bounds.right - bounds.left, row.width);
        EXPECT_EQ(bounds.bottom - bounds.top, row.height);
        EXPECT_EQ(ControlText(control), row.caption);
    }
}

// IsWindowVisible is false when any ancestor is hidden, so rows under any page other than the
// front page must read hidden whatever their own visible flag says. Rows on the window or the
// front page must show exactly when their row is visible.
TEST_F(MainWindowLayoutTest, OnlyTheFrontPageAndTheWindowShowControls) {
    for (const ControlSpec& row : MainWindowLayout().controls) {
        if (row.kind == Timer) continue;
        SCOPED_TRACE(row.left * 1000 + row.top);
        const bool shown = row.parent.empty() || row.parent == kFrontPage;
        EXPECT_EQ(::IsWindowVisible(form_.Control(row.name)) != FALSE, shown && row.visible);
    }
    EXPECT_FALSE(::IsWindowVisible(form_.Control("热键标签")));
}

// Each of the five tab items must carry its page's caption, and the page with that name must be a
// child of the tab filling its whole client rectangle. Only page 0 is shown.
TEST_F(MainWindowLayoutTest, TabHasFivePagesOverItsWholeClientArea) {
    const HWND tab = form_.Control(kTab);
    const char* const pages[] = {"首页", "弹窗", "进程", "主页", "网页"};
    ASSERT_EQ(::SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 5);
    RECT tabClient{};
    ::GetClientRect(tab, &tabClient);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        char caption[32] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = sizeof caption;
        ::SendMessageA(tab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(caption, pages[i]);
        const HWND page = form_.Control(pages[i]);
        EXPECT_EQ(::GetParent(page), tab);
        const RECT bounds = RectIn(page, tab);
        EXPECT_TRUE(::EqualRect(&bounds, &tabClient));
        EXPECT_EQ(::IsWindowVisible(page) != FALSE, i == 0);
    }
}

// A list's name and the columns the table gives it.
struct ListCase {
    const char* name;
    std::vector<ListColumn> columns;
};

// Each list must be in report view with full-row select, and every column must be left-aligned
// with the table's title and width.
TEST_F(MainWindowLayoutTest, ListsHaveTheTablesColumns) {
    const ListCase cases[] = {
        {"网页信息_超级列表框", {{"编号", 40}, {"网页标题", 340}, {"网页备注", 200}, {"执行模式", 70}}},
        {"进程信息_超级列表框", {{"编号", 40}, {"程序进程", 150}, {"后台进程", 150}, {"依赖进程", 100}, {"进程备注", 210}}},
        {"弹窗信息_超级列表框",
         {{"编号", 40}, {"窗口标题", 100}, {"窗口类名", 100}, {"窗口进程", 100}, {"窗口尺寸", 100}, {"窗口备注", 170},
          {"执行模式", 70}}},
    };
    for (const ListCase& c : cases) {
        // The traced column counts 4, 5 and 7 tell the three lists apart.
        SCOPED_TRACE(c.columns.size());
        const HWND list = form_.Control(c.name);
        EXPECT_EQ(::GetWindowLongPtrA(list, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
        EXPECT_TRUE(::SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
        const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
        ASSERT_EQ(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(c.columns.size()));
        for (size_t i = 0; i < c.columns.size(); ++i) {
            char title[32] = {};
            LVCOLUMNA column{};
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.pszText = title;
            column.cchTextMax = sizeof title;
            ASSERT_TRUE(::SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
            EXPECT_EQ(title, c.columns[i].title);
            EXPECT_EQ(column.cx, c.columns[i].width);
            EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
        }
    }
}

// "-" stands for a separator. "设置中心" and "退出" appear in both menus, yet every item's id must be
// new to the shared set, must map back to its text through MenuItemName and MenuItemId, and must
// name no control.
TEST_F(MainWindowLayoutTest, MenusHaveEveryItemInOrder) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"菜单", {"官方主页", "设置中心", "-", "主窗口总在最前面", "-", "关于", "-", "退出"}},
        {"托盘菜单",
         {"显示软件", "反馈建议", "设置中心", "-", "关闭弹窗日志", "关闭进程日志", "保护主页日志", "关闭网页日志", "-", "退出"}},
    };
    std::set<UINT> ids;
    for (const auto& [name, items] : cases) {
        SCOPED_TRACE(items.size());
        const HMENU menu = form_.Menu(name);
        ASSERT_EQ(::GetMenuItemCount(menu), static_cast<int>(items.size()));
        for (UINT i = 0; i < items.size(); ++i) {
            if (items[i] == "-") {
                EXPECT_TRUE(::GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR);
                continue;
            }
            EXPECT_EQ(MenuText(menu, i), items[i]);
            const UINT id = ::GetMenuItemID(menu, i);
            EXPECT_EQ(form_.MenuItemName(id), items[i]);
            EXPECT_EQ(form_.MenuItemId(name, items[i]), id);
            EXPECT_TRUE(ids.insert(id).second);
            EXPECT_EQ(form_.NameOfId(static_cast<int>(id)), "") << "menu ids never name a control";
        }
    }
}

// Each timer id must be nonzero, distinct and have no control. SetTimer and KillTimer on the
// window show the id can be used, and an unknown name gives 0.
TEST_F(MainWindowLayoutTest, TimersHaveDistinctIds) {
    std::set<UINT_PTR> ids;
    for (const char* name : {"弹窗监控_时钟", "进程监控_时钟", "主页监控_时钟", "网页监控_时钟", "软件内存优化_时钟"}) {
        const UINT_PTR id = form_.TimerId(name);
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_EQ(form_.Control(name), nullptr);
        EXPECT_TRUE(::SetTimer(window_.Handle(), id, 1000, nullptr));
        EXPECT_TRUE(::KillTimer(window_.Handle(), id));
    }
    EXPECT_EQ(form_.TimerId("没有的时钟"), 0u);
}

// Control ids must be distinct, must match the child's own GetDlgCtrlID, and NameOfId must turn
// each back into its row's name.
TEST_F(MainWindowLayoutTest, ControlIdsNameTheirControls) {
    std::set<int> ids;
    for (const ControlSpec& row : MainWindowLayout().controls) {
        if (row.kind == Timer) continue;
        const int id = form_.ControlId(row.name);
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_EQ(::GetDlgCtrlID(form_.Control(row.name)), id);
        EXPECT_EQ(form_.NameOfId(id), row.name);
    }
}

// Both the normal and the hover picture of every row are looked up, with an empty name allowed;
// four more names are checked directly.
TEST_F(MainWindowLayoutTest, EveryPictureTheLayoutNamesIsBuiltIn) {
    for (const ControlSpec& row : MainWindowLayout().controls) {
        for (const std::string& image : {row.image, row.hoverImage}) {
            EXPECT_TRUE(image.empty() || !WindowImageBytes(image).empty()) << image;
        }
    }
    for (const char* name : {"switch_on", "switch_on_hover", "status_all", "status_some"}) {
        EXPECT_FALSE(WindowImageBytes(name).empty());
    }
}

// EnumWindows callback: counts top-level "#32770" dialog windows that belong to this process, and
// returns TRUE so the enumeration visits every window.
BOOL CALLBACK CountDialogs(HWND window, LPARAM count) {
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId() && std::string(className) == "#32770") ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Painting runs first, so anything the panel would create when painted already exists when its
// children and the process's dialogs are counted.
TEST_F(MainWindowLayoutTest, TheActivityPanelsPlaceIsAnEmptyPanelWithoutAnyDialog) {
    const HWND place = form_.Control("拦截动态_面板");
    PaintNow(window_.Handle());
    EXPECT_TRUE(::IsWindowVisible(place));
    EXPECT_EQ(::GetWindow(place, GW_CHILD), nullptr);
    int dialogs = 0;
    ::EnumWindows(CountDialogs, reinterpret_cast<LPARAM>(&dialogs));
    EXPECT_EQ(dialogs, 0);
}
}  // namespace
