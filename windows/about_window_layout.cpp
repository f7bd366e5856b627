#include "windows/about_window_layout.h"

#include "windows/rule_window_style.h"

namespace {
using enum ControlKind;
using namespace rule_window_style;

// Closing other programs' windows and processes is what some security products take for
// malware, so the statement says so plainly and asks to be trusted rather than to be disabled.
constexpr char kStatement[] =
    "声明：Pelvane 会按照您设定的规则关闭其他程序的弹出窗口、网页和进程，并保护浏览器主页。"
    "这些操作与部分恶意程序的行为相似，个别安全软件可能因此误报或拦截。\r\n"
    "如遇误报，请将 Pelvane 添加到安全软件的信任列表（白名单）中。";

std::vector<ControlSpec> AboutWindowControls() {
    return {
        {.name = "透明标签1", .kind = TransparentLabel, .left = 16, .top = 10, .width = 48, .height = 24,
         .caption = "关于", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "确定_按钮", .kind = Button, .parent = kPanel, .left = 307, .top = 209, .width = 80, .height = 32,
         .caption = "确定"},
        {.name = "编辑框1", .kind = EditBox, .parent = kPanel, .left = 7, .top = 129, .width = 379, .height = 73,
         .caption = kStatement, .multiLine = true, .readOnly = true},
        {.name = "标签1", .kind = Label, .parent = kPanel, .left = 9, .top = 83, .width = 359, .height = 49,
         .caption = "Pelvane 2026\r\n关闭广告弹窗、网页和进程，锁定浏览器主页\r\n所有设置都保存在程序目录的 config 文件夹中"},
        {.name = "图形按钮1", .kind = ImageButton, .parent = kPanel, .left = 0, .top = 0, .width = 393, .height = 73,
         .image = "about_banner"},
        {.name = "外形框1", .kind = Shape, .left = 8, .top = 38, .width = 393, .height = 249},
    };
}
}  // namespace

const FormTemplate& AboutWindowLayout() {
    static const FormTemplate layout{409, 316, "关于窗口", AboutWindowControls(), {}};
    return layout;
}
