/*
 * Builds the four log viewers' layouts from one shared function, each a function-local static made
 * on its first call and kept for the program's life. Every list is owner-data, so its rows are
 * kept in memory and answered cell by cell.
 */
#include "windows/log_window_layouts.h"

#include "windows/rule_window_style.h"

namespace {
using enum ControlKind;
using namespace rule_window_style;

// The client area all four windows share: the shape, 8 in and 609 wide, ends at 617.
constexpr int kClientWidth = 626;
constexpr int kClientHeight = 436;

// The windows differ in the title, the list's name and columns, and the title and panel heights.
FormTemplate LogWindow(const char* title, int titleTop, int panelTop, const char* list,
                       std::vector<ListColumn> columns) {
    // The title always sits 28 above the shape (10 over 38, 8 over 36), and the button's right
    // edge, 524 + 80 = 604, lines up with the list's, 4 + 600.
    std::vector<ControlSpec> controls{
        {.name = "透明标签1", .kind = TransparentLabel, .left = 16, .top = titleTop, .width = 120, .height = 24,
         .caption = title, .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "外形框1", .kind = Shape, .left = 8, .top = panelTop, .width = 609, .height = 373},
        {.name = "清空日志_按钮", .kind = Button, .parent = kPanel, .left = 524, .top = 336, .width = 80, .height = 32,
         .caption = "清空日志"},
        {.name = list, .kind = ListView, .parent = kPanel, .left = 4, .top = 4, .width = 600, .height = 327,
         .columns = std::move(columns), .ownerData = true},
    };
    return {kClientWidth, kClientHeight, "", std::move(controls), {}};
}
}  // namespace

const FormTemplate& PopupLogWindowLayout() {
    // The column widths add up to the list's 600 in every window: 200 + 300 + 100 here, 200 + 250
    // + 150 and 200 + 400 below.
    static const FormTemplate layout = LogWindow(
        "已关闭弹窗日志", 10, 38, "窗口日志_超级列表框",
        {{"执行时间", 200}, {"已关闭窗口（若窗口备注留空将不显示）", 300}, {"执行模式", 100}});
    return layout;
}

const FormTemplate& ProcessLogWindowLayout() {
    static const FormTemplate layout = LogWindow(
        "已关闭进程日志", 8, 36, "进程日志_超级列表框",
        {{"执行时间", 200}, {"已关闭进程（若进程备注留空将不显示）", 250}, {"后台进程名", 150}});
    return layout;
}

const FormTemplate& HomePageLogWindowLayout() {
    static const FormTemplate layout =
        LogWindow("已保护主页日志", 8, 36, "主页日志_超级列表框", {{"执行时间", 200}, {"被改主页", 400}});
    return layout;
}

const FormTemplate& WebPageLogWindowLayout() {
    static const FormTemplate layout = LogWindow(
        "已关闭网页日志", 8, 36, "网页日志_超级列表框",
        {{"执行时间", 200}, {"已关闭网页（若网页备注留空将显示网页标题）", 300}, {"执行模式", 100}});
    return layout;
}
