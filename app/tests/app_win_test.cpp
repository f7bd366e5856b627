// The settings template and autostart, for real under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "toolkit/files.h"
#include "toolkit/ini_file.h"
#include "toolkit/run_folder.h"

namespace {
std::string RunValue() {
    char value[1024] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane", RRF_RT_REG_SZ,
                       nullptr, value, &size) != ERROR_SUCCESS) {
        return "(none)";
    }
    return value;
}

TEST(Settings, TemplateIsWrittenByteForByteToAGbkPath) {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "配置测试";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string ini = folder + "\\config.ini";
    ASSERT_TRUE(WriteSettingsTemplate(ini));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(ini, bytes));
    EXPECT_EQ(bytes.size(), 346u);
    EXPECT_EQ(ReadIniText(ini, "软件热键", "热键字符"), "Ctrl + F3");
    EXPECT_EQ(ReadIniText(ini, "常规设置", "关闭到系统托盘区"), "1");
    EXPECT_EQ(ReadIniText(ini, "网页管理", "支持常见浏览器"), "0");
    ::DeleteFileA(ini.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(Autostart, OnWritesTheRunValueAndOffDeletesIt) {
    ASSERT_TRUE(ApplyAutostart(true));
    EXPECT_EQ(RunValue(), std::string("\"") + RunFolder() + "\\" + ExeFileName() + "\" /S");
    ASSERT_TRUE(ApplyAutostart(false));
    EXPECT_EQ(RunValue(), "(none)");
    EXPECT_TRUE(ApplyAutostart(false)) << "switching off twice is fine";

    const std::string unquoted = RunFolder() + "\\" + ExeFileName() + " /S";  // as older versions wrote it
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane", REG_SZ,
                                unquoted.c_str(), static_cast<DWORD>(unquoted.size() + 1)),
              ERROR_SUCCESS);
    ASSERT_TRUE(ApplyAutostart(false));
    EXPECT_EQ(RunValue(), "(none)");
}

}  // namespace
