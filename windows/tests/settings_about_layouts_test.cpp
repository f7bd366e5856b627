// The settings center's and the about window's layouts, built into a real window.
#include <windows.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "windows/about_window_layout.h"
#include "windows/form_builder.h"
#include "windows/images/window_images.h"
#include "windows/settings_window_layout.h"
#include "windows/tests/test_window.h"

namespace {
// Where a control sits in the window's client area, and what it shows.
struct Placed {
    // `rect` is in window client coordinates. A null caption skips the text check for that
    // control.
    const char* name;
    RECT rect;  // left, top, right, bottom
    const char* caption;
    const char* className;
};

struct WindowCase {
    const char* name;
    const FormTemplate& (*layout)();
    const char* caption;
    SIZE client;
    std::vector<Placed> controls;
};

// The client panel sits at (8,38); the settings' group boxes sit in it.
constexpr int kPanelX = 8;
// Example: InPanel(310, 285, 80, 32) gives {318, 323, 398, 355}.
constexpr int kPanelY = 38;
RECT InPanel(int left, int top, int width, int height) {
    return {kPanelX + left, kPanelY + top, kPanelX + left + width, kPanelY + top + height};
}
// The group's place in the panel is added to the control's place in the group before shifting by
// the panel.
RECT InGroup(int groupLeft, int groupTop, int left, int top, int width, int height) {
    return InPanel(groupLeft + left, groupTop + top, width, height);
}
// The group origins match the group box rows: (7,10), (7,108) and (7,184) in the panel. For
// instance, 编辑框1 at (68,51) in the hotkey group ends at left 83, top 99.
RECT InHotkeyGroup(int left, int top, int width, int height) { return InGroup(7, 10, left, top, width, height); }
RECT InGeneralGroup(int left, int top, int width, int height) { return InGroup(7, 108, left, top, width, height); }
RECT InRecordGroup(int left, int top, int width, int height) { return InGroup(7, 184, left, top, width, height); }

// The panel's rect is given absolute, {8,38,491,362}, so it is 483 by 324 in a 499 by 387 client
// area.
const WindowCase kWindows[] = {
    {"SettingsWindow", SettingsWindowLayout, "设置中心", {499, 387},
     {
         {"透明标签1", {16, 10, 96, 34}, "设置中心", "Static"},
         {"外形框1", {8, 38, 491, 362}, "", "Static"},
         {"软件热键_分组框", InPanel(7, 10, 470, 88), "软件热键", "Button"},
         {"常规设置_分组框", InPanel(7, 108, 470, 66), "常规设置", "Button"},
         {"记录设置_分组框", InPanel(7, 184, 470, 95), "记录设置", "Button"},
         {"确定_按钮", InPanel(310, 285, 80, 32), "确定", "Button"},
         {"取消_按钮", InPanel(398, 285, 80, 32), "取消", "Button"},
         {"标签2", InHotkeyGroup(5, 20, 461, 24),
          "说明：当软件本身在运行中，但却不在托盘区显示图标时可按热键把软件重新显示出来", "Static"},
         {"标签1", InHotkeyGroup(6, 51, 64, 24), "热键设置：", "Static"},
         {"编辑框1", InHotkeyGroup(68, 51, 130, 24), "", "Edit"},
         {"热键标签", InHotkeyGroup(218, 50, 126, 24), "注：设置重启软件生效", "Static"},
         {"关闭热键_选择框", InHotkeyGroup(370, 51, 74, 24), "关闭热键", "Button"},
         {"选择框1", InGeneralGroup(19, 26, 112, 24), "开机自动启动", "Button"},
         {"选择框5", InGeneralGroup(172, 26, 125, 24), "关闭到系统托盘区", "Button"},
         {"选择框7", InGeneralGroup(328, 26, 121, 24), "不显示托盘图标", "Button"},
         {"选择框2", InRecordGroup(16, 25, 133, 24), "不记录关闭弹窗次数", "Button"},
         {"选择框3", InRecordGroup(172, 25, 133, 24), "不记录关闭进程次数", "Button"},
         {"选择框4", InRecordGroup(328, 25, 133, 24), "不记录保护主页次数", "Button"},
         {"选择框6", InRecordGroup(16, 58, 129, 24), "不记录关闭网页次数", "Button"},
     }},
    {"AboutWindow", AboutWindowLayout, "关于窗口", {409, 316},
     {
         {"透明标签1", {16, 10, 64, 34}, "关于", "Static"},
         {"外形框1", {8, 38, 401, 287}, "", "Static"},
         {"图形按钮1", InPanel(0, 0, 393, 73), "", "Button"},
         {"标签1", InPanel(9, 83, 359, 49), nullptr, "Static"},
         {"编辑框1", InPanel(7, 129, 379, 73), nullptr, "Edit"},
         {"确定_按钮", InPanel(307, 209, 80, 32), "确定", "Button"},
     }},
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

std::string ClassName(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

class SettingsAboutLayoutTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override { ASSERT_TRUE(BuildForm(window_.Handle(), GetParam().layout(), form_)); }

    TestWindow window_;
    BuiltForm form_;
};

TEST_P(SettingsAboutLayoutTest, EveryControlSitsWhereTheTablePutsItWithItsCaption) {
    const WindowCase& c = GetParam();
    RECT client{};
    ::GetClientRect(window_.Handle(), &client);
    EXPECT_EQ(client.right, c.client.cx);
    EXPECT_EQ(client.bottom, c.client.cy);
    EXPECT_EQ(ControlText(window_.Handle()), c.caption);
    // The counts must match, so a control added to the layout without a row here makes the test
    // fail.
    EXPECT_EQ(GetParam().layout().controls.size(), c.controls.size()) << "every control is checked";
    for (const Placed& control : c.controls) {
        SCOPED_TRACE(control.name);
        const HWND window = form_.Control(control.name);
        ASSERT_NE(window, nullptr);
        // Each edge is compared on its own, so a wrong size shows as a wrong right or bottom edge.
        const RECT at = RectIn(window, window_.Handle());
        EXPECT_EQ(at.left, control.rect.left);
        EXPECT_EQ(at.top, control.rect.top);
        EXPECT_EQ(at.right, control.rect.right);
        EXPECT_EQ(at.bottom, control.rect.bottom);
        if (control.caption) {
            EXPECT_EQ(ControlText(window), control.caption);
        }
        EXPECT_EQ(ClassName(window), control.className);
        EXPECT_TRUE(::IsWindowVisible(window));
    }
}

std::string WindowName(const ::testing::TestParamInfo<WindowCase>& window) { return window.param.name; }

INSTANTIATE_TEST_SUITE_P(Windows, SettingsAboutLayoutTest, ::testing::ValuesIn(kWindows), WindowName);

TEST(SettingsWindowLayout, TheChecksAreCheckBoxesAndTheHotkeyBoxIsAnEmptyEditableLine) {
    TestWindow window;
    BuiltForm form;
    ASSERT_TRUE(BuildForm(window.Handle(), SettingsWindowLayout(), form));
    for (const char* box : {"选择框1", "选择框2", "选择框3", "选择框4", "选择框5", "选择框6", "选择框7", "关闭热键_选择框"}) {
        // BS_TYPEMASK isolates the button type. All eight must be auto check boxes that start
        // unchecked.
        EXPECT_EQ(::GetWindowLongA(form.Control(box), GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX) << box;
        EXPECT_EQ(::SendMessageA(form.Control(box), BM_GETCHECK, 0, 0), BST_UNCHECKED) << box;
    }
    const LONG edit = ::GetWindowLongA(form.Control("编辑框1"), GWL_STYLE);
    // The hotkey box must be a single editable line.
    EXPECT_EQ(edit & ES_MULTILINE, 0);
    EXPECT_EQ(edit & ES_READONLY, 0) << "it shows the keys pressed in it";
}

TEST(AboutWindowLayout, TheStatementIsAReadOnlyMultiLineTextAndTheBannerIsBuiltIn) {
    TestWindow window;
    BuiltForm form;
    ASSERT_TRUE(BuildForm(window.Handle(), AboutWindowLayout(), form));
    const HWND statement = form.Control("编辑框1");
    const LONG style = ::GetWindowLongA(statement, GWL_STYLE);
    EXPECT_NE(style & ES_MULTILINE, 0);
    EXPECT_NE(style & ES_READONLY, 0);
    const std::string text = ControlText(statement);
    EXPECT_NE(text.find("安全软件"), std::string::npos) << text;
    EXPECT_NE(text.find("信任列表"), std::string::npos) << text;
    // More than one line shows that the multi-line style actually wraps or breaks the text.
    EXPECT_GT(::SendMessageA(statement, EM_GETLINECOUNT, 0, 0), 1);

    const std::string label = ControlText(form.Control("标签1"));
    EXPECT_EQ(label.rfind("Pelvane 2026\r\n", 0), 0u) << label;
    size_t breaks = 0;
    // Each search resumes two characters past the last break, so a CRLF is never counted twice.
    for (size_t at = label.find("\r\n"); at != std::string::npos; at = label.find("\r\n", at + 2)) ++breaks;
    EXPECT_EQ(breaks, 2u) << "three lines";

    // Bytes 1 to 3 of the PNG signature spell "PNG".
    EXPECT_EQ(WindowImageBytes("about_banner").substr(1, 3), "PNG");
    // The banner is drawn for its button's size.
    const std::string_view png = WindowImageBytes("about_banner");
    // The two reads below touch bytes 16 to 23, so at least 24 bytes must be present.
    ASSERT_GT(png.size(), 24u);
    // Reads a big-endian 32-bit value, the byte order PNG uses.
    const auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // Byte 16 is the IHDR width and byte 20 the height: 393 by 73, the size of 图形按钮1 in the
    // layout.
    EXPECT_EQ(be32(16), 393u);
    EXPECT_EQ(be32(20), 73u);
}
}  // namespace
