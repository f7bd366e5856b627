// The four log viewers' layouts, built into a real window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "windows/form_builder.h"
#include "windows/log_window_layouts.h"
#include "windows/tests/test_window.h"

namespace {
// One row a log viewer: its layout function, the expected title text and top, the panel's top, the
// list's name and its expected columns.
struct LogWindowCase {
    const char* name;
    const FormTemplate& (*layout)();
    const char* title;
    int titleTop;
    int panelTop;
    const char* list;
    std::vector<ListColumn> columns;
};

// The first viewer sits 2 pixels lower (title 10, panel 38) than the other three (8 and 36); the
// list and button positions below follow panelTop.
const LogWindowCase kLogWindows[] = {
    {"PopupLogWindow", PopupLogWindowLayout, "已关闭弹窗日志", 10, 38, "窗口日志_超级列表框",
     {{"执行时间", 200}, {"已关闭窗口（若窗口备注留空将不显示）", 300}, {"执行模式", 100}}},
    {"ProcessLogWindow", ProcessLogWindowLayout, "已关闭进程日志", 8, 36, "进程日志_超级列表框",
     {{"执行时间", 200}, {"已关闭进程（若进程备注留空将不显示）", 250}, {"后台进程名", 150}}},
    {"HomePageLogWindow", HomePageLogWindowLayout, "已保护主页日志", 8, 36, "主页日志_超级列表框",
     {{"执行时间", 200}, {"被改主页", 400}}},
    {"WebPageLogWindow", WebPageLogWindowLayout, "已关闭网页日志", 8, 36, "网页日志_超级列表框",
     {{"执行时间", 200}, {"已关闭网页（若网页备注留空将显示网页标题）", 300}, {"执行模式", 100}}},
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const LogWindowCase& window, std::ostream* out) { *out << window.name; }

class LogWindowLayoutTest : public ::testing::TestWithParam<LogWindowCase> {
protected:
    void SetUp() override { ASSERT_TRUE(BuildForm(window_.Handle(), GetParam().layout(), form_)); }

    TestWindow window_;
    BuiltForm form_;
};

// All four viewers share one 626 by 436 client area. The list is placed 4 pixels inside the panel,
// and the button 524 across and 336 down from the panel's corner; for the popup viewer that puts
// the button's top at 38 + 336 = 374.
TEST_P(LogWindowLayoutTest, TitlePanelListAndButtonSitWhereTheTablePutsThem) {
    const LogWindowCase& c = GetParam();
    RECT client{};
    ::GetClientRect(window_.Handle(), &client);
    EXPECT_EQ(client.right, 626);
    EXPECT_EQ(client.bottom, 436);
    EXPECT_EQ(ControlText(window_.Handle()), "");

    const HWND title = form_.Control("透明标签1");
    EXPECT_EQ(ControlText(title), c.title);
    EXPECT_EQ(RectIn(title, window_.Handle()).top, c.titleTop);
    const RECT panel = RectIn(form_.Control("外形框1"), window_.Handle());
    EXPECT_EQ(panel.left, 8);
    EXPECT_EQ(panel.top, c.panelTop);
    EXPECT_EQ(panel.right - panel.left, 609);
    EXPECT_EQ(panel.bottom - panel.top, 373);

    const RECT list = RectIn(form_.Control(c.list), window_.Handle());
    EXPECT_EQ(list.left, 8 + 4);
    EXPECT_EQ(list.top, c.panelTop + 4);
    EXPECT_EQ(list.right - list.left, 600);
    EXPECT_EQ(list.bottom - list.top, 327);
    const HWND button = form_.Control("清空日志_按钮");
    EXPECT_EQ(ControlText(button), "清空日志");
    const RECT clear = RectIn(button, window_.Handle());
    EXPECT_EQ(clear.left, 8 + 524);
    EXPECT_EQ(clear.top, c.panelTop + 336);
    EXPECT_EQ(clear.right - clear.left, 80);
    EXPECT_EQ(clear.bottom - clear.top, 32);
}

// Owner-data is checked on the style. Each column's title and width are read back through the ANSI
// message into a 128-byte buffer, and the header's item count must equal the table's column count.
TEST_P(LogWindowLayoutTest, TheListAsksForItsRowsUnderTheTablesColumns) {
    const LogWindowCase& c = GetParam();
    const HWND list = form_.Control(c.list);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(::GetWindowLongA(list, GWL_STYLE) & LVS_OWNERDATA, 0) << "a long log opens at once";
    const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    ASSERT_EQ(static_cast<size_t>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)), c.columns.size());
    for (size_t i = 0; i < c.columns.size(); ++i) {
        char text[128] = {};
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        ASSERT_TRUE(::SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
        EXPECT_EQ(std::string(text), c.columns[i].title);
        EXPECT_EQ(column.cx, c.columns[i].width);
    }
}

// Names each instantiated test after its viewer, so a failure reads as .../PopupLogWindow and so
// on.
std::string WindowName(const ::testing::TestParamInfo<LogWindowCase>& window) { return window.param.name; }

INSTANTIATE_TEST_SUITE_P(Windows, LogWindowLayoutTest, ::testing::ValuesIn(kLogWindows), WindowName);
}  // namespace
