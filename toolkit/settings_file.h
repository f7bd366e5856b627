#pragma once
// The user's preferences in "\config\config.ini". Nothing is cached: every reader reads its key
// when it needs it and every writer writes at once.
#include <string>

namespace setting {
inline constexpr char kCounts[] = "记录数量";
inline constexpr char kHotkey[] = "软件热键";
inline constexpr char kGeneral[] = "常规设置";
inline constexpr char kRecording[] = "记录设置";
inline constexpr char kWebPages[] = "网页管理";

inline constexpr char kHotkeyModifiers[] = "功能键";
inline constexpr char kHotkeyKey[] = "主热键";
inline constexpr char kHotkeyText[] = "热键字符";
inline constexpr char kHotkeyOff[] = "是否关闭";
inline constexpr char kAutostart[] = "开机自动启动";
inline constexpr char kCloseToTray[] = "关闭到系统托盘区";
inline constexpr char kNoTrayIcon[] = "不显示托盘图标";
inline constexpr char kAlwaysOnTop[] = "主窗口置顶";
inline constexpr char kCommonBrowsers[] = "支持常见浏览器";
}  // namespace setting

std::string SettingsPath();

std::string ReadSetting(const char* section, const char* key);
bool WriteSetting(const char* section, const char* key, const std::string& value);
// A switch is on only when its value is exactly "1": "true" and " 1" are off.
bool IsSettingOn(const char* section, const char* key);
