/*
 * Describes the web-page rule editor as data: a list of ControlSpec entries, each with a kind, a
 * parent, a position and a size, plus optional caption, colours, font, items, columns or image,
 * which form-building code turns into controls. Nothing here creates a window.
 * WebPageRuleWindowLayout builds the template on its first call and returns that same object to
 * every caller. Two entries name no parent: the title label and the outline shape. Two sit on
 * kGroup: the picker's picture box and its note. All the others sit on kPanel. Colours, sizes, the
 * picker image and the file-dialog filter come from rule_window_style.
 */
#include "windows/web_page_rule_window_layout.h"

#include "windows/rule_window_style.h"

namespace {
using enum ControlKind;
using namespace rule_window_style;

// Entry order is not screen order. Position comes only from each entry's parent and its left and
// top, so entries can be added anywhere in the list.
std::vector<ControlSpec> WebPageRuleWindowControls() {
    // The panel is laid out in rows at top 70, 105, 133, 161 and 190, with the note at 221 and the
    // list at 244. Buttons fill three 80-wide columns at 411, 498 and 586. Their edges end at 491
    // and 578, leaving gaps of 7 and 8 pixels. The list's columns add up to 40 + 340 + 200 + 70 =
    // 650, one pixel less than its 651 width. The picker's picture box at 13,14, sized 34, ends at
    // 48, inside the group box's 54 height.
    return {
        {.name = "通用对话框1", .kind = CommonDialog, .parent = kPanel, .left = 640, .top = 186, .width = 26, .height = 26,
         .fileFilter = kRuleFileFilter, .defaultExtension = kRuleFileExtension},
        {.name = "导入规则_按钮", .kind = Button, .parent = kPanel, .left = 498, .top = 190, .width = 80, .height = 24,
         .caption = "导入规则"},
        {.name = "备份规则_按钮", .kind = Button, .parent = kPanel, .left = 411, .top = 190, .width = 80, .height = 24,
         .caption = "备份规则"},
        // Beside import and backup, over the file dialog's row, which makes no window.
        {.name = "测试规则_按钮", .kind = Button, .parent = kPanel, .left = 586, .top = 190, .width = 80, .height = 24,
         .caption = "测试规则"},
        {.name = "支持第三方浏览器_选择框", .kind = CheckBox, .parent = kPanel, .left = 200, .top = 133, .width = 192,
         .height = 24, .caption = "开启支持第三方常见浏览器"},
        {.name = "透明标签2", .kind = TransparentLabel, .parent = kPanel, .left = 322, .top = 70, .width = 100, .height = 24,
         .caption = "添加规则说明", .cursor = ControlCursor::Hand, .clickable = true, .textColour = kLinkText},
        {.name = "标签1", .kind = Label, .parent = kPanel, .left = 24, .top = 221, .width = 672, .height = 24,
         .caption = "说明：为了避免影响关闭速度与误关闭正常网页，请针对性选择标题添加，此功能对使用辅助外挂的朋友较实用！",
         .textColour = kNoteText},
        {.name = "透明标签1", .kind = TransparentLabel, .left = 16, .top = 10, .width = 128, .height = 24,
         .caption = "网页管理 - 添加规则", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "外形框1", .kind = Shape, .left = 8, .top = 38, .width = 698, .height = 440},
        {.name = "执行模式_组合框", .kind = ComboBox, .parent = kPanel, .left = 90, .top = 135, .width = 93, .height = 20,
         .items = {"模拟关闭", "结束进程"}},
        {.name = "执行模式_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 133, .width = 58, .height = 24,
         .caption = "执行模式："},
        {.name = "网页监控管理_超级列表框", .kind = ListView, .parent = kPanel, .left = 22, .top = 244, .width = 651,
         .height = 187,
         .columns = {{"编号", 40}, {"网页标题(必填，可填前部分)", 340}, {"网页备注（可空）", 200}, {"执行模式", 70}},
         .ownerData = true},
        {.name = "标签2", .kind = Label, .parent = kGroup, .left = 62, .top = 25, .width = 577, .height = 24,
         .caption = "使用说明：在左边十字型图标处按下鼠标左键拖放十字型图标至要获取的IE浏览器窗口标题处上放开鼠标即可",
         .textColour = kNoteText},
        {.name = "获取窗口信息_图片框", .kind = PictureBox, .parent = kGroup, .left = 13, .top = 14, .width = 34,
         .height = 34, .cursor = ControlCursor::Hand, .image = kPickerImage},
        {.name = "分组框1", .kind = GroupBox, .parent = kPanel, .left = 24, .top = 4, .width = 647, .height = 54},
        {.name = "跳转窗口页数_按钮", .kind = Button, .parent = kPanel, .left = 586, .top = 161, .width = 80, .height = 24,
         .caption = "跳转"},
        {.name = "跳转窗口页数_编辑框", .kind = EditBox, .parent = kPanel, .left = 498, .top = 161, .width = 80, .height = 24},
        {.name = "输入窗口编号_标签", .kind = Label, .parent = kPanel, .left = 415, .top = 161, .width = 66, .height = 24,
         .caption = "输入编号："},
        {.name = "当前网页编号显示_标签", .kind = Label, .parent = kPanel, .left = 91, .top = 70, .width = 53, .height = 24,
         .caption = "页数", .bold = true, .textColour = kValueText},
        {.name = "当前网页编号_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 70, .width = 63, .height = 24,
         .caption = "当前编号："},
        {.name = "网页备注_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 161, .width = 305, .height = 24},
        {.name = "网页备注_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 161, .width = 58, .height = 24,
         .caption = "网页备注："},
        {.name = "网页数量显示_标签", .kind = Label, .parent = kPanel, .left = 220, .top = 70, .width = 57, .height = 24,
         .caption = "数量", .bold = true, .textColour = kValueText},
        {.name = "网页数量_标签", .kind = Label, .parent = kPanel, .left = 156, .top = 70, .width = 63, .height = 24,
         .caption = "添加数量："},
        {.name = "修改窗口_按钮", .kind = Button, .parent = kPanel, .left = 586, .top = 105, .width = 80, .height = 24,
         .caption = "修改"},
        {.name = "删除窗口_按钮", .kind = Button, .parent = kPanel, .left = 498, .top = 105, .width = 80, .height = 24,
         .caption = "删除"},
        {.name = "下一个窗口_按钮", .kind = Button, .parent = kPanel, .left = 498, .top = 133, .width = 80, .height = 24,
         .caption = "下一个"},
        {.name = "上一个窗口_按钮", .kind = Button, .parent = kPanel, .left = 411, .top = 133, .width = 80, .height = 24,
         .caption = "上一个"},
        {.name = "网页标题_标签", .kind = Label, .parent = kPanel, .left = 25, .top = 105, .width = 58, .height = 24,
         .caption = "网页标题："},
        {.name = "清空全部窗口_按钮", .kind = Button, .parent = kPanel, .left = 586, .top = 133, .width = 80, .height = 24,
         .caption = "清空全部"},
        {.name = "添加窗口_按钮", .kind = Button, .parent = kPanel, .left = 411, .top = 105, .width = 80, .height = 24,
         .caption = "添加"},
        {.name = "网页标题_编辑框", .kind = EditBox, .parent = kPanel, .left = 90, .top = 105, .width = 305, .height = 24},
    };
}
}  // namespace

// A function-local static is initialised once, and that is thread-safe. The control list is
// therefore built only on the first call.
const FormTemplate& WebPageRuleWindowLayout() {
    // If 714 is the width, the outline shape at left 8, 698 wide, ends at 706 and leaves an
    // 8-pixel margin on the right.
    static const FormTemplate layout{714, 504, "", WebPageRuleWindowControls(), {}};
    return layout;
}
