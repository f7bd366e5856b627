/*
 * Describes the settings window as a FormTemplate: three group boxes on the client panel hold the
 * hotkey box, the general switches and the record switches, OK and Cancel sit under them, and the
 * title lies above the panel. Each control's row comes before the group box it sits in, and the
 * panel's row comes last. The builder's tests show this order putting contents above their frame
 * and the panel under everything.
 */
#include "windows/settings_window_layout.h"

#include "windows/rule_window_style.h"

namespace {
using enum ControlKind;
using namespace rule_window_style;
// The group names are constants because both the group rows and their contents' parent fields use
// them; a parent name that matches no row makes the template invalid.
constexpr char kHotkeyGroup[] = "软件热键_分组框";
constexpr char kGeneralGroup[] = "常规设置_分组框";
constexpr char kRecordGroup[] = "记录设置_分组框";

// Positions are relative to the parent. For example, 选择框1 at (19, 26) in 常规设置_分组框, which is at (7,
// 108) on 外形框1 at (8, 38), lands at (34, 172) on the window.
std::vector<ControlSpec> SettingsWindowControls() {
    // The record group ends at 184 + 95 = 279, so the buttons at top 285 sit below it. 确定 spans
    // 310 to 390, and 取消 starts 8 pixels further on, at 398.
    return {
        {.name = "选择框7", .kind = CheckBox, .parent = kGeneralGroup, .left = 328, .top = 26, .width = 121, .height = 24,
         .caption = "不显示托盘图标"},
        {.name = "选择框6", .kind = CheckBox, .parent = kRecordGroup, .left = 16, .top = 58, .width = 129, .height = 24,
         .caption = "不记录关闭网页次数"},
        {.name = "关闭热键_选择框", .kind = CheckBox, .parent = kHotkeyGroup, .left = 370, .top = 51, .width = 74,
         .height = 24, .caption = "关闭热键"},
        {.name = "热键标签", .kind = Label, .parent = kHotkeyGroup, .left = 218, .top = 50, .width = 126, .height = 24,
         .caption = "注：设置重启软件生效", .textColour = kNoteText},
        {.name = "取消_按钮", .kind = Button, .parent = kPanel, .left = 398, .top = 285, .width = 80, .height = 32,
         .caption = "取消"},
        {.name = "确定_按钮", .kind = Button, .parent = kPanel, .left = 310, .top = 285, .width = 80, .height = 32,
         .caption = "确定"},
        {.name = "透明标签1", .kind = TransparentLabel, .left = 16, .top = 10, .width = 80, .height = 24,
         .caption = "设置中心", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "标签2", .kind = Label, .parent = kHotkeyGroup, .left = 5, .top = 20, .width = 461, .height = 24,
         .caption = "说明：当软件本身在运行中，但却不在托盘区显示图标时可按热键把软件重新显示出来",
         .textColour = kNoteText},
        {.name = "选择框5", .kind = CheckBox, .parent = kGeneralGroup, .left = 172, .top = 26, .width = 125, .height = 24,
         .caption = "关闭到系统托盘区"},
        {.name = "选择框4", .kind = CheckBox, .parent = kRecordGroup, .left = 328, .top = 25, .width = 133, .height = 24,
         .caption = "不记录保护主页次数"},
        {.name = "选择框3", .kind = CheckBox, .parent = kRecordGroup, .left = 172, .top = 25, .width = 133, .height = 24,
         .caption = "不记录关闭进程次数"},
        {.name = "选择框2", .kind = CheckBox, .parent = kRecordGroup, .left = 16, .top = 25, .width = 133, .height = 24,
         .caption = "不记录关闭弹窗次数"},
        {.name = kRecordGroup, .kind = GroupBox, .parent = kPanel, .left = 7, .top = 184, .width = 470, .height = 95,
         .caption = "记录设置"},
        {.name = "选择框1", .kind = CheckBox, .parent = kGeneralGroup, .left = 19, .top = 26, .width = 112, .height = 24,
         .caption = "开机自动启动"},
        {.name = kGeneralGroup, .kind = GroupBox, .parent = kPanel, .left = 7, .top = 108, .width = 470, .height = 66,
         .caption = "常规设置"},
        // Keys pressed here are captured as the hotkey, not typed.
        {.name = "编辑框1", .kind = EditBox, .parent = kHotkeyGroup, .left = 68, .top = 51, .width = 130, .height = 24},
        {.name = "标签1", .kind = Label, .parent = kHotkeyGroup, .left = 6, .top = 51, .width = 64, .height = 24,
         .caption = "热键设置："},
        {.name = kHotkeyGroup, .kind = GroupBox, .parent = kPanel, .left = 7, .top = 10, .width = 470, .height = 88,
         .caption = "软件热键"},
        {.name = "外形框1", .kind = Shape, .left = 8, .top = 38, .width = 483, .height = 324},
    };
}
}  // namespace

// Built once, on the first call, and handed out by reference after that; the empty last field
// means no menus.
const FormTemplate& SettingsWindowLayout() {
    // The panel is 483 by 324 from (8, 38), so it ends at (491, 362), inside the 499 by 387 client
    // area.
    static const FormTemplate layout{499, 387, "设置中心", SettingsWindowControls(), {}};
    return layout;
}
