/*
 * Supplies the settings file's first-run contents as one constant, returned as a view over static
 * storage that stays valid for the whole run.
 */
#include "app/settings_template.h"

std::string_view SettingsTemplate() {
    static constexpr char kTemplate[] =
        "[记录数量]\r\n"
        "进程数量=0\r\n"
        "窗口数量=0\r\n"
        "主页数量=0\r\n"
        "网页数量=0\r\n"
        "\r\n"
        "[软件热键]\r\n"
        "功能键=1\r\n"
        "主热键=114\r\n"
        "热键字符=Ctrl + F3\r\n"
        "是否关闭=0\r\n"
        "\r\n"
        "[常规设置]\r\n"
        "开机自动启动=0\r\n"
        "关闭到系统托盘区=1\r\n"
        "\r\n"
        "\r\n"
        "[记录设置]\r\n"
        "不记录关闭弹窗次数=0\r\n"
        "不记录关闭进程次数=0\r\n"
        "不记录保护主页次数=0\r\n"
        "不记录关闭网页次数=0\r\n"
        "添加尺寸提醒=0\r\n"
        "添加进程提醒=0\r\n"
        "\r\n"
        "[网页管理]\r\n"
        "支持常见浏览器=0\r\n";
    // sizeof counts the closing NUL, so subtracting one keeps it out of the bytes written.
    return {kTemplate, sizeof kTemplate - 1};
}
