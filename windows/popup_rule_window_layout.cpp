/*
 * Describes the popup-rule editor window as a fixed list of ControlSpec entries, built once into a
 * static FormTemplate for a 714×536 client area. Most controls have kPanel as parent and the
 * picker picture box and its note label have kGroup. The title label and the shape 外形框1 have no
 * parent, and ModalFormWindow looks up that top-level Shape by name to fill the client panel in
 * the skin's colour. The common dialog entry carries the rule file filter and default extension.
 * The list view is marked ownerData.
 */
#include "windows/popup_rule_window_layout.h"

#include "windows/rule_window_style.h"

namespace {
using enum ControlKind;
using namespace rule_window_style;

// Labels sit at x 25 with their edit boxes at x 90, on rows at y 105, 135, 165, 196 and 227. The
// 80-wide buttons stand in columns at x 411, 498 and 586, with the two check boxes and the combo
// box at x 282 between them. The list view's seven columns add up to 640, just inside its width of
// 651. The combo box lists the three execution modes in the order given. Children of kGroup have
// their left and top read against that parent, not the panel. The shape ends at (706, 510), inside
// the 714×536 window.
std::vector<ControlSpec> PopupRuleWindowControls() {
    return {
        {.name = "通用对话框1", .kind = CommonDialog, .parent = kPanel, .left = 640, .top = 226, .width = 26, .height = 26,
         .fileFilter = kRuleFileFilter, .defaultExtension = kRuleFileExtension},
        {.name = "导入规则_按钮", .kind = Button, .parent = kPanel, .left = 498, .top = 196, .width = 80, .height = 24,
         .caption = "导入规则"},
        {.name = "备份规则_按钮", .kind = Button, .parent = kPanel, .left = 411, .top = 196, .width = 80, .height = 24,
         .caption = "备份规则"},
        // Beside import and backup: tries the rule in the boxes on the windows open now.
        {.name = "测试规则_按钮", .kind = Button, .parent = kPanel, .left = 586, .top = 196, .width = 80, .height = 24,
         .caption = "测试规则"},
        {.name = "透明标签2", .kind = TransparentLabel, .parent = kPanel, .left = 322, .top = 70, .width = 100, .height = 24,
         .caption = "添加规则说明", .cursor = ControlCursor::Hand, .clickable = true, .textColour = kLinkText},
        {.name = "添加进程_选择框", .kind = CheckBox, .parent = kPanel, .left = 282, .top = 165, .width = 117, .height = 24,
         .caption = "允许添加修改进程"},
        {.name = "添加尺寸_选择框", .kind = CheckBox, .parent = kPanel, .left = 282, .top = 196, .width = 117, .height = 24,
         .caption = "允许添加修改尺寸"},
        {.name = "窗口尺寸_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 196, .width = 63, .height = 24,
         .caption = "窗口尺寸："},
        {.name = "窗口尺寸_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 196, .width = 177, .height = 24},
        {.name = "执行模式_组合框", .kind = ComboBox, .parent = kPanel, .left = 338, .top = 230, .width = 62, .height = 20,
         .items = {"关闭", "隐藏", "无动作"}},
        {.name = "执行模式_标签", .kind = Label, .parent = kPanel, .left = 282, .top = 228, .width = 57, .height = 24,
         .caption = "执行模式："},
        {.name = "窗口进程_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 165, .width = 63, .height = 24,
         .caption = "窗口进程："},
        {.name = "窗口进程_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 165, .width = 177, .height = 24},
        {.name = "透明标签1", .kind = TransparentLabel, .left = 16, .top = 10, .width = 184, .height = 24,
         .caption = "弹窗管理 - 添加规则", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "窗口监控管理_超级列表框", .kind = ListView, .parent = kPanel, .left = 22, .top = 265, .width = 651,
         .height = 200,
         .columns = {{"编号", 40}, {"窗口标题", 100}, {"窗口类名", 100}, {"窗口进程", 100}, {"窗口尺寸", 80},
                     {"窗口备注", 150}, {"执行模式", 70}},
         .ownerData = true},
        {.name = "分组框1", .kind = GroupBox, .parent = kPanel, .left = 24, .top = 4, .width = 647, .height = 54},
        {.name = "标签2", .kind = Label, .parent = kGroup, .left = 62, .top = 25, .width = 570, .height = 24,
         .caption = "使用说明：在左边十字型图标处按下鼠标左键拖放十字型图标至要获取的窗口空白处上放开鼠标即可",
         .textColour = kNoteText},
        {.name = "获取窗口信息_图片框", .kind = PictureBox, .parent = kGroup, .left = 13, .top = 14, .width = 34,
         .height = 34, .cursor = ControlCursor::Hand, .image = kPickerImage},
        {.name = "跳转窗口页数_按钮", .kind = Button, .parent = kPanel, .left = 586, .top = 165, .width = 80, .height = 24,
         .caption = "跳转"},
        {.name = "跳转窗口页数_编辑框", .kind = EditBox, .parent = kPanel, .left = 498, .top = 165, .width = 80, .height = 24},
        {.name = "输入窗口编号_标签", .kind = Label, .parent = kPanel, .left = 415, .top = 165, .width = 66, .height = 24,
         .caption = "输入编号："},
        {.name = "当前窗口编号显示_标签", .kind = Label, .parent = kPanel, .left = 91, .top = 70, .width = 53, .height = 24,
         .caption = "页数", .bold = true, .textColour = kValueText},
        {.name = "当前窗口编号_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 70, .width = 63, .height = 24,
         .caption = "当前编号："},
        {.name = "窗口备注_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 227, .width = 177, .height = 24},
        {.name = "窗口备注_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 227, .width = 63, .height = 24,
         .caption = "窗口备注："},
        {.name = "窗口数量显示_标签", .kind = Label, .parent = kPanel, .left = 220, .top = 70, .width = 57, .height = 24,
         .caption = "数量", .bold = true, .textColour = kValueText},
        {.name = "窗口数量_标签", .kind = Label, .parent = kPanel, .left = 156, .top = 70, .width = 63, .height = 24,
         .caption = "窗口数量："},
        {.name = "修改窗口_按钮", .kind = Button, .parent = kPanel, .left = 586, .top = 105, .width = 80, .height = 24,
         .caption = "修改"},
        {.name = "删除窗口_按钮", .kind = Button, .parent = kPanel, .left = 498, .top = 105, .width = 80, .height = 24,
         .caption = "删除"},
        {.name = "下一个窗口_按钮", .kind = Button, .parent = kPanel, .left = 498, .top = 135, .width = 80, .height = 24,
         .caption = "下一个"},
        {.name = "上一个窗口_按钮", .kind = Button, .parent = kPanel, .left = 411, .top = 135, .width = 80, .height = 24,
         .caption = "上一个"},
        {.name = "窗口类名_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 135, .width = 63, .height = 24,
         .caption = "窗口类名："},
        {.name = "窗口标题_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 105, .width = 63, .height = 24,
         .caption = "窗口标题："},
        {.name = "清空全部窗口_按钮", .kind = Button, .parent = kPanel, .left = 586, .top = 135, .width = 80, .height = 24,
         .caption = "清空全部"},
        {.name = "添加窗口_按钮", .kind = Button, .parent = kPanel, .left = 411, .top = 105, .width = 80, .height = 24,
         .caption = "添加"},
        {.name = "窗口类名_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 135, .width = 305, .height = 24},
        {.name = "窗口标题_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 105, .width = 305, .height = 24},
        {.name = "外形框1", .kind = Shape, .left = 8, .top = 38, .width = 698, .height = 472},
    };
}
}  // namespace

// A function-local static, built from the control list on the first call and the same object on
// every later call. It must stay alive because ModalFormKind holds a reference to it. The first
// two values are the client size, then the caption.
const FormTemplate& PopupRuleWindowLayout() {
    static const FormTemplate layout{714, 536, "弹窗管理", PopupRuleWindowControls(), {}};
    return layout;
}
