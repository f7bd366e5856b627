/*
 * Describes the main window as data: its controls placed in pixels, each tab page's controls named
 * by that page, and two menus, all wrapped once in a template. The template is a function-local
 * static built on the first call and kept for the program's life, so every caller gets the same
 * object. Its lists are owner-data: their rows are kept in memory by the list code and the cells
 * they show are answered on request, so a long list holds no rows in the control itself.
 */
#include "windows/main_window_layout.h"

#include "pelvane_version.h"

namespace {
using enum ControlKind;
// Short name for the hand cursor that the clickable image buttons and count labels ask for.
constexpr ControlCursor kHand = ControlCursor::Hand;

// Name and caption of the first tab page. A control's .parent must match a page name in 高级选择夹1's
// .pages exactly; the home page's many controls use this constant, so they stay in step with the
// tab. The other pages are written as literals in both places, so renaming one means changing
// every control that names it.
constexpr char kHome[] = "首页";
// Text colours for the home page: titles, notes and the four clickable counts. kBandText is used
// only by the 透明标签8 caption.
constexpr Colour kTitleText = Rgb(0x1f, 0x2d, 0x3d);
constexpr Colour kNoteText = Rgb(0x6b, 0x77, 0x85);
constexpr Colour kCountText = Rgb(0x1a, 0x6f, 0xd8);
constexpr Colour kBandText = Rgb(0xff, 0xff, 0xff);
// Point size of the feature titles; the 透明标签8 caption at 11 and the status line at 12 set theirs
// directly.
constexpr int kTitlePoints = 10;

// The version label's caption is a literal joined at compile time with PELVANE_VERSION_TEXT, so
// that macro must expand to a narrow string literal. The tab spans 7 to 768 across the 775-wide
// window and 112 to 531 down, ending where the version label begins at 531. The five timers stand
// in a row at top 8, from 584 to 712, and 热键标签 starts hidden.
std::vector<ControlSpec> MainWindowControls() {
    // The home page has four feature rows divided by 1-pixel shapes at 66, 154, 242 and 330. Each
    // row's icon (90, 178, 265, 352) and switch (99, 187, 274, 364) falls between two of them, and
    // every switch starts on the switch_off picture. The counts stand at 282, 315, 348 and 382 and
    // end at 634 + 80 = 714, just short of the unit labels at 719. Each list's columns fit inside
    // it: 650 of 651 on the web page, 650 of 655 on the process page, 680 of 687 on the popup
    // page.
    return {
        {.name = "主程序版本_透明标签", .kind = TransparentLabel, .left = 18, .top = 531, .width = 185, .height = 24,
         .caption = "主程序版本：" PELVANE_VERSION_TEXT, .textColour = kNoteText},
        {.name = "网页监控_时钟", .kind = Timer, .left = 584, .top = 8, .width = 26, .height = 26},
        {.name = "网页信息_超级列表框", .kind = ListView, .parent = "网页", .left = 56, .top = 56, .width = 651, .height = 213,
         .columns = {{"编号", 40}, {"网页标题", 340}, {"网页备注", 200}, {"执行模式", 70}},
         .ownerData = true},
        {.name = "网页监控状态显示_按钮", .kind = ImageButton, .parent = kHome, .left = 420, .top = 364, .width = 76,
         .height = 20, .cursor = kHand, .image = "switch_off", .hoverImage = "switch_off_hover"},
        {.name = "标签6", .kind = Label, .parent = kHome, .left = 80, .top = 371, .width = 297, .height = 24,
         .caption = "实时检测弹出IE窗口是否为指定关闭的网页，并关闭", .textColour = kNoteText},
        {.name = "标签4", .kind = Label, .parent = kHome, .left = 80, .top = 349, .width = 241, .height = 24,
         .caption = "自动关闭弹出网页，上网不被打扰", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "图形按钮4", .kind = ImageButton, .parent = kHome, .left = 22, .top = 352, .width = 37, .height = 37,
         .cursor = kHand, .image = "feature_web", .hoverImage = "feature_web_hover"},
        {.name = "标签3", .kind = Label, .parent = kHome, .left = 719, .top = 348, .width = 30, .height = 24,
         .caption = "次", .textColour = kNoteText},
        {.name = "标签5", .kind = Label, .parent = kHome, .left = 719, .top = 382, .width = 30, .height = 24,
         .caption = "个", .textColour = kNoteText},
        {.name = "已关闭网页数量_标签", .kind = Label, .parent = kHome, .left = 634, .top = 382, .width = 80, .height = 24,
         .cursor = kHand, .clickable = true, .bold = true, .textColour = kCountText},
        {.name = "已关闭网页_标签", .kind = Label, .parent = kHome, .left = 549, .top = 382, .width = 76, .height = 24,
         .caption = "已关闭网页：", .textColour = kNoteText},
        {.name = "标签2", .kind = Label, .parent = kHome, .left = 719, .top = 315, .width = 30, .height = 24,
         .caption = "个", .textColour = kNoteText},
        {.name = "标签1", .kind = Label, .parent = kHome, .left = 719, .top = 282, .width = 30, .height = 24,
         .caption = "个", .textColour = kNoteText},
        {.name = "热键标签", .kind = Label, .left = 616, .top = 40, .width = 121, .height = 16, .visible = false},
        {.name = "是否锁定_标签", .kind = Label, .parent = "主页", .left = 337, .top = 88, .width = 48, .height = 24},
        {.name = "保护主页_编辑框", .kind = EditBox, .parent = "主页", .left = 65, .top = 184, .width = 640, .height = 24},
        {.name = "一键开启状态_图形按钮", .kind = ImageButton, .parent = kHome, .left = 15, .top = 16, .width = 36,
         .height = 36, .image = "status_none"},
        // The two bars keep a strip of page background above and left of the activity panel.
        {.name = "资讯挡板_标签1", .kind = Label, .parent = kHome, .left = 535, .top = 5, .width = 225, .height = 10},
        {.name = "资讯挡板_标签2", .kind = Label, .parent = kHome, .left = 533, .top = 12, .width = 8, .height = 375},
        {.name = "拦截动态_面板", .kind = Panel, .parent = kHome, .left = 539, .top = 5, .width = 221, .height = 267},
        {.name = "透明标签8", .kind = TransparentLabel, .left = 18, .top = 7, .width = 110, .height = 24,
         .caption = "Pelvane 2026", .fontPoints = 11, .bold = true, .textColour = kBandText},
        {.name = "图形按钮3", .kind = ImageButton, .parent = kHome, .left = 22, .top = 265, .width = 37, .height = 37,
         .cursor = kHand, .image = "feature_home", .hoverImage = "feature_home_hover"},
        {.name = "图形按钮2", .kind = ImageButton, .parent = kHome, .left = 22, .top = 178, .width = 37, .height = 37,
         .cursor = kHand, .image = "feature_process", .hoverImage = "feature_process_hover"},
        {.name = "图形按钮1", .kind = ImageButton, .parent = kHome, .left = 22, .top = 90, .width = 37, .height = 37,
         .cursor = kHand, .image = "feature_popup", .hoverImage = "feature_popup_hover"},
        {.name = "一键开启_按钮", .kind = ImageButton, .parent = kHome, .left = 409, .top = 19, .width = 94, .height = 28,
         .cursor = kHand, .image = "one_key", .hoverImage = "one_key_hover"},
        {.name = "主页监控状态显示_按钮", .kind = ImageButton, .parent = kHome, .left = 420, .top = 274, .width = 76,
         .height = 20, .cursor = kHand, .image = "switch_off", .hoverImage = "switch_off_hover"},
        {.name = "进程监控状态显示_按钮", .kind = ImageButton, .parent = kHome, .left = 420, .top = 187, .width = 76,
         .height = 20, .cursor = kHand, .image = "switch_off", .hoverImage = "switch_off_hover"},
        {.name = "弹窗监控状态显示_按钮", .kind = ImageButton, .parent = kHome, .left = 420, .top = 99, .width = 76,
         .height = 20, .cursor = kHand, .image = "switch_off", .hoverImage = "switch_off_hover"},
        {.name = "主页监控_时钟", .kind = Timer, .left = 616, .top = 8, .width = 26, .height = 26},
        {.name = "一键开启状态_透明标签", .kind = TransparentLabel, .parent = kHome, .left = 61, .top = 15, .width = 323,
         .height = 40, .caption = "所有监控已全部开启，正在保护您上网冲浪", .fontPoints = 12, .bold = true,
         .textColour = kTitleText},
        {.name = "已保护主页数量_标签", .kind = Label, .parent = kHome, .left = 634, .top = 348, .width = 80, .height = 24,
         .cursor = kHand, .clickable = true, .bold = true, .textColour = kCountText},
        {.name = "已保护主页_标签", .kind = Label, .parent = kHome, .left = 549, .top = 348, .width = 76, .height = 24,
         .caption = "已保护主页：", .textColour = kNoteText},
        {.name = "外形框5", .kind = Shape, .parent = kHome, .left = 1, .top = 330, .width = 531, .height = 1},
        {.name = "透明标签6", .kind = TransparentLabel, .parent = kHome, .left = 80, .top = 279, .width = 317, .height = 32,
         .caption = "实时监控IE主页是否被改，并自动改回自定义锁定主页", .textColour = kNoteText},
        {.name = "透明标签5", .kind = TransparentLabel, .parent = kHome, .left = 80, .top = 260, .width = 227, .height = 24,
         .caption = "实时监控IE主页，不被恶意修改", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "透明标签4", .kind = TransparentLabel, .parent = kHome, .left = 80, .top = 191, .width = 317, .height = 32,
         .caption = "检测到主程序不存在将智能关闭其程序的后台运行进程", .textColour = kNoteText},
        {.name = "透明标签3", .kind = TransparentLabel, .parent = kHome, .left = 80, .top = 173, .width = 227, .height = 24,
         .caption = "智能关闭后台进程，释放系统内存", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "透明标签2", .kind = TransparentLabel, .parent = kHome, .left = 80, .top = 104, .width = 317, .height = 32,
         .caption = "检测并关闭自定义软件弹出的广告弹窗和其它资讯窗口", .textColour = kNoteText},
        {.name = "透明标签1", .kind = TransparentLabel, .parent = kHome, .left = 80, .top = 85, .width = 227, .height = 24,
         .caption = "自动关闭弹出窗口，上网不被打扰", .fontPoints = kTitlePoints, .bold = true, .textColour = kTitleText},
        {.name = "外形框4", .kind = Shape, .parent = kHome, .left = 532, .top = 1, .width = 1, .height = 416},
        {.name = "外形框3", .kind = Shape, .parent = kHome, .left = 1, .top = 66, .width = 531, .height = 1},
        {.name = "外形框2", .kind = Shape, .parent = kHome, .left = 1, .top = 242, .width = 531, .height = 1},
        {.name = "外形框1", .kind = Shape, .parent = kHome, .left = 1, .top = 154, .width = 531, .height = 1},
        {.name = "进程已经关闭_标签", .kind = Label, .parent = kHome, .left = 549, .top = 315, .width = 76, .height = 24,
         .caption = "已关闭进程：", .textColour = kNoteText},
        {.name = "进程关闭数量_标签", .kind = Label, .parent = kHome, .left = 634, .top = 315, .width = 80, .height = 24,
         .cursor = kHand, .clickable = true, .bold = true, .textColour = kCountText},
        {.name = "弹窗关闭数量_标签", .kind = Label, .parent = kHome, .left = 634, .top = 282, .width = 80, .height = 24,
         .cursor = kHand, .clickable = true, .bold = true, .textColour = kCountText},
        {.name = "弹窗已经关闭_标签", .kind = Label, .parent = kHome, .left = 549, .top = 282, .width = 76, .height = 24,
         .caption = "已关闭弹窗：", .textColour = kNoteText},
        {.name = "进程监控_时钟", .kind = Timer, .left = 681, .top = 8, .width = 26, .height = 26},
        {.name = "进程信息_超级列表框", .kind = ListView, .parent = "进程", .left = 54, .top = 25, .width = 655, .height = 270,
         .columns = {{"编号", 40}, {"程序进程", 150}, {"后台进程", 150}, {"依赖进程", 100}, {"进程备注", 210}},
         .ownerData = true},
        {.name = "弹窗信息_超级列表框", .kind = ListView, .parent = "弹窗", .left = 44, .top = 25, .width = 687, .height = 318,
         .columns = {{"编号", 40}, {"窗口标题", 100}, {"窗口类名", 100}, {"窗口进程", 100}, {"窗口尺寸", 100},
                     {"窗口备注", 170}, {"执行模式", 70}},
         .ownerData = true},
        {.name = "软件内存优化_时钟", .kind = Timer, .left = 712, .top = 8, .width = 26, .height = 26},
        {.name = "弹窗监控_时钟", .kind = Timer, .left = 649, .top = 8, .width = 26, .height = 26},
        {.name = "高级选择夹1", .kind = Tab, .left = 7, .top = 112, .width = 761, .height = 419,
         .pages = {{kHome, kHome}, {"弹窗", "弹窗"}, {"进程", "进程"}, {"主页", "主页"}, {"网页", "网页"}}},
    };
}

// Two menus, each a name and its item captions. Both offer 设置中心 and 退出, and the tray menu alone
// has the four log entries.
std::vector<MenuSpec> MainWindowMenus() {
    return {
        {"菜单", {{"官方主页"}, {"设置中心"}, {"-"}, {"主窗口总在最前面"}, {"-"}, {"关于"}, {"-"}, {"退出"}}},
        {"托盘菜单",
         {{"显示软件"}, {"反馈建议"}, {"设置中心"}, {"-"}, {"关闭弹窗日志"}, {"关闭进程日志"}, {"保护主页日志"},
          {"关闭网页日志"}, {"-"}, {"退出"}}},
    };
}
}  // namespace

// 775 by 560, with no caption text and the menus above; this is the only layout here with menus.
// Because the template is built on the first call, the control and menu vectors are made only
// once.
const FormTemplate& MainWindowLayout() {
    static const FormTemplate layout{775, 560, "", MainWindowControls(), MainWindowMenus()};
    return layout;
}
