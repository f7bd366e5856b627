#pragma once
// The main window's controls that behaviour code works with, by their names in its layout.
namespace main_control {
// The lists that show the rules the monitors hold, on a hidden page; never read back.
inline constexpr char kPopupRules[] = "弹窗信息_超级列表框";
inline constexpr char kProcessRules[] = "进程信息_超级列表框";
inline constexpr char kWebPageRules[] = "网页信息_超级列表框";
// The page the home-page monitor protects, and whether it is locked ("真"/"假").
inline constexpr char kLockedPage[] = "保护主页_编辑框";
inline constexpr char kLockedLabel[] = "是否锁定_标签";

inline constexpr char kPopupSwitch[] = "弹窗监控状态显示_按钮";
inline constexpr char kProcessSwitch[] = "进程监控状态显示_按钮";
inline constexpr char kHomePageSwitch[] = "主页监控状态显示_按钮";
inline constexpr char kWebPageSwitch[] = "网页监控状态显示_按钮";
inline constexpr char kOneKeyButton[] = "一键开启_按钮";
inline constexpr char kStatusLine[] = "一键开启状态_透明标签";
inline constexpr char kStatusPicture[] = "一键开启状态_图形按钮";
// The tab control whose first page, "首页", is the home page.
inline constexpr char kPages[] = "高级选择夹1";
}  // namespace main_control
