/*
 * Describes the process-rule editor window as a fixed list of ControlSpec entries, built once into
 * a static FormTemplate for a 714×504 client area. Unlike the popup editor, the number and count
 * labels and the help link have kGroup as parent, and there are no check boxes, combo box or
 * picker. The untitled top-level Shape 外形框1 is the client panel that ModalFormWindow fills. The
 * title label, also top-level, sits above it.
 */
#include "windows/process_rule_window_layout.h"

#include "windows/rule_window_style.h"

namespace {
using enum ControlKind;
using namespace rule_window_style;

// Labels at x 25 and edit boxes at x 90 form rows at y 81, 110, 139 and 169. The 80-wide buttons
// stand in columns at x 415, 502 and 589. The note label at y 207 spans nearly the whole panel.
// The list view's five columns add up to 650, a little more than its width of 647. Children of
// kGroup have their left and top read against that parent rather than the panel. The shape ends at
// (706, 477), inside the 714×504 window.
std::vector<ControlSpec> ProcessRuleWindowControls() {
    return {
        {.name = "通用对话框1", .kind = CommonDialog, .parent = kPanel, .left = 616, .top = 170, .width = 26, .height = 26,
         .fileFilter = kRuleFileFilter, .defaultExtension = kRuleFileExtension},
        {.name = "导入规则_按钮", .kind = Button, .parent = kPanel, .left = 502, .top = 169, .width = 80, .height = 24,
         .caption = "导入规则"},
        {.name = "备份规则_按钮", .kind = Button, .parent = kPanel, .left = 415, .top = 169, .width = 80, .height = 24,
         .caption = "备份规则"},
        // Beside import and backup, over the file dialog's row, which makes no window.
        {.name = "测试规则_按钮", .kind = Button, .parent = kPanel, .left = 589, .top = 169, .width = 80, .height = 24,
         .caption = "测试规则"},
        {.name = "透明标签2", .kind = TransparentLabel, .parent = kGroup, .left = 298, .top = 18, .width = 100, .height = 24,
         .caption = "添加规则说明", .cursor = ControlCursor::Hand, .clickable = true, .textColour = kLinkText},
        {.name = "标签1", .kind = Label, .parent = kPanel, .left = 24, .top = 207, .width = 668, .height = 24,
         .caption = "说明：仅在程序进程关闭后才会自动关闭后台进程，如果依赖进程在运行必须等依赖进程关闭才会关闭后台进程",
         .textColour = kNoteText},
        {.name = "依赖进程_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 139, .width = 63, .height = 24,
         .caption = "依赖进程："},
        {.name = "依赖进程_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 139, .width = 305, .height = 24},
        {.name = "透明标签1", .kind = TransparentLabel, .left = 16, .top = 10, .width = 160, .height = 24,
         .caption = "进程管理 - 添加规则", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "分组框1", .kind = GroupBox, .parent = kPanel, .left = 24, .top = 4, .width = 647, .height = 54},
        {.name = "当前进程编号显示_标签", .kind = Label, .parent = kGroup, .left = 74, .top = 18, .width = 53, .height = 24,
         .caption = "页数", .bold = true, .textColour = kValueText},
        {.name = "当前进程编号_标签", .kind = Label, .parent = kGroup, .left = 11, .top = 18, .width = 63, .height = 24,
         .caption = "当前编号："},
        {.name = "进程数量显示_标签", .kind = Label, .parent = kGroup, .left = 195, .top = 18, .width = 57, .height = 24,
         .caption = "数量", .bold = true, .textColour = kValueText},
        {.name = "进程数量_标签", .kind = Label, .parent = kGroup, .left = 133, .top = 18, .width = 63, .height = 24,
         .caption = "进程数量："},
        {.name = "进程监控管理_超级列表框", .kind = ListView, .parent = kPanel, .left = 22, .top = 243, .width = 647,
         .height = 192,
         .columns = {{"编号", 50}, {"程序进程（选填）", 150}, {"后台进程（必填）", 150}, {"依赖进程（选填）", 150},
                     {"进程备注", 150}},
         .ownerData = true},
        {.name = "跳转进程页数_按钮", .kind = Button, .parent = kPanel, .left = 589, .top = 139, .width = 80, .height = 24,
         .caption = "跳转"},
        {.name = "跳转进程页数_编辑框", .kind = EditBox, .parent = kPanel, .left = 502, .top = 139, .width = 80, .height = 24},
        {.name = "输入进程编号_标签", .kind = Label, .parent = kPanel, .left = 422, .top = 139, .width = 68, .height = 24,
         .caption = "输入编号："},
        {.name = "进程备注_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 169, .width = 305, .height = 24},
        {.name = "进程备注_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 169, .width = 63, .height = 24,
         .caption = "进程备注："},
        {.name = "修改进程_按钮", .kind = Button, .parent = kPanel, .left = 589, .top = 81, .width = 80, .height = 24,
         .caption = "修改"},
        {.name = "删除进程_按钮", .kind = Button, .parent = kPanel, .left = 502, .top = 81, .width = 80, .height = 24,
         .caption = "删除"},
        {.name = "下一个进程_按钮", .kind = Button, .parent = kPanel, .left = 502, .top = 110, .width = 80, .height = 24,
         .caption = "下一个"},
        {.name = "上一个进程_按钮", .kind = Button, .parent = kPanel, .left = 415, .top = 110, .width = 80, .height = 24,
         .caption = "上一个"},
        {.name = "后台进程_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 110, .width = 63, .height = 24,
         .caption = "后台进程："},
        {.name = "程序进程_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 81, .width = 63, .height = 24,
         .caption = "程序进程："},
        {.name = "清空全部进程_按钮", .kind = Button, .parent = kPanel, .left = 589, .top = 110, .width = 80, .height = 24,
         .caption = "清空全部"},
        {.name = "添加进程_按钮", .kind = Button, .parent = kPanel, .left = 415, .top = 81, .width = 80, .height = 24,
         .caption = "添加"},
        {.name = "后台进程_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 110, .width = 305, .height = 24},
        {.name = "程序进程_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 81, .width = 305, .height = 24},
        {.name = "外形框1", .kind = Shape, .left = 8, .top = 38, .width = 698, .height = 439},
    };
}
}  // namespace

// A function-local static, built on the first call and returned unchanged afterwards.
// ModalFormKind keeps a reference to it, so it must outlive every window. The first two values are
// the client size, then the caption.
const FormTemplate& ProcessRuleWindowLayout() {
    static const FormTemplate layout{714, 504, "进程管理", ProcessRuleWindowControls(), {}};
    return layout;
}
