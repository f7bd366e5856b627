/*
 * Describes the home-page lock window as data: a fixed list of controls placed in pixels, wrapped
 * once in a template that a window is built from. The template is a function-local static, so the
 * reference it hands out stays valid for as long as any window keeps it.
 */
#include "windows/home_page_lock_window_layout.h"

#include "windows/rule_window_style.h"

namespace {
using enum ControlKind;
using namespace rule_window_style;

// The three preset pages share one row at top 93, 116 wide each from 73, 189 and 306; the custom
// choice sits below them at 132, over the edit box at 159. The two buttons end at 329 and 417,
// level with the edit box's right edge at 74 + 342 = 416.
std::vector<ControlSpec> HomePageLockWindowControls() {
    return {
        {.name = "图形按钮1", .kind = ImageButton, .parent = kPanel, .left = 14, .top = 26, .width = 48, .height = 48,
         .image = "home_lock"},
        {.name = "取消退出_按钮", .kind = Button, .parent = kPanel, .left = 337, .top = 195, .width = 80, .height = 32,
         .caption = "取消退出"},
        {.name = "立即锁定_按钮", .kind = Button, .parent = kPanel, .left = 249, .top = 195, .width = 80, .height = 32,
         .caption = "立即锁定"},
        // Editable only while "自定义当前主页：" is chosen.
        {.name = "主页_编辑框", .kind = EditBox, .parent = kPanel, .left = 74, .top = 159, .width = 342, .height = 24,
         .readOnly = true},
        {.name = "单选框4", .kind = RadioButton, .parent = kPanel, .left = 73, .top = 132, .width = 183, .height = 24,
         .caption = "自定义当前主页："},
        {.name = "单选框3", .kind = RadioButton, .parent = kPanel, .left = 306, .top = 93, .width = 116, .height = 24,
         .caption = "hao123导航"},
        {.name = "单选框2", .kind = RadioButton, .parent = kPanel, .left = 189, .top = 93, .width = 116, .height = 24,
         .caption = "必应搜索"},
        {.name = "单选框1", .kind = RadioButton, .parent = kPanel, .left = 73, .top = 93, .width = 116, .height = 24,
         .caption = "百度搜索"},
        {.name = "标签2", .kind = Label, .parent = kPanel, .left = 74, .top = 54, .width = 190, .height = 24,
         .caption = "请选择需要锁定的主页：", .textColour = kNoteText},
        {.name = "标签1", .kind = Label, .parent = kPanel, .left = 74, .top = 27, .width = 288, .height = 24,
         .caption = "锁定主页，防止恶意篡改", .fontPoints = kTitlePoints, .bold = true},
        {.name = "透明标签1", .kind = TransparentLabel, .left = 16, .top = 10, .width = 112, .height = 24,
         .caption = "IE 主页锁定", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "外形框1", .kind = Shape, .left = 8, .top = 38, .width = 428, .height = 238},
    };
}
}  // namespace

// The shape spans 8 to 436 of the 444-wide window, leaving 8 on each side. The title label and the
// shape have no parent, so they sit on the window itself rather than in the panel.
const FormTemplate& HomePageLockWindowLayout() {
    static const FormTemplate layout{444, 304, "IE主页锁定", HomePageLockWindowControls(), {}};
    return layout;
}
