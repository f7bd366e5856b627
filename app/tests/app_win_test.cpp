// Settings file, autostart and special folders, for real under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "app/run_folder.h"
#include "app/settings.h"
#include "app/known_folders.h"
#include "toolkit/files.h"

namespace {
std::string TempIni(const char* name) {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    const std::string path = std::string(temp) + name;
    ::DeleteFileA(path.c_str());
    return path;
}

std::string RunValue() {
    char value[1024] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane", RRF_RT_REG_SZ,
                       nullptr, value, &size) != ERROR_SUCCESS) {
        return "(none)";
    }
    return value;
}

TEST(Settings, MissingFileAndMissingKeyReadAsEmpty) {
    const std::string ini = TempIni("pelvane-missing.ini");
    EXPECT_EQ(ReadIniText(ini, "常规设置", "开机自动启动"), "");
    ASSERT_TRUE(WriteIniText(ini, "常规设置", "开机自动启动", "1"));
    EXPECT_EQ(ReadIniText(ini, "常规设置", "开机自动启动"), "1");
    EXPECT_EQ(ReadIniText(ini, "常规设置", "不显示托盘图标"), "");
    EXPECT_EQ(ReadIniText(ini, "记录设置", "开机自动启动"), "");
    ::DeleteFileA(ini.c_str());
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

// GetPrivateProfileStringA drops blanks around a value, so "key= 1" in the file reads as "1".
TEST(Settings, OnlyExactlyOneIsOn) {
    // IsSettingOn reads the file beside the executable: give this test program one.
    const std::string config = RunPath("\\config");
    (void)CreateFolder(config);
    for (const auto& [value, on] : std::initializer_list<std::pair<const char*, bool>>{
             {"1", true}, {"0", false}, {"true", false}, {"yes", false}, {"", false}, {"01", false}, {"1.0", false}}) {
        ASSERT_TRUE(WriteSetting("常规设置", "主窗口置顶", value));
        EXPECT_EQ(IsSettingOn("常规设置", "主窗口置顶"), on) << "'" << value << "'";
    }
    ::DeleteFileA(SettingsPath().c_str());
    ::RemoveDirectoryA(config.c_str());
}

TEST(Autostart, OnWritesTheRunValueAndOffDeletesIt) {
    ASSERT_TRUE(ApplyAutostart(true));
    EXPECT_EQ(RunValue(), RunFolder() + "\\" + ExeFileName() + " /S");
    ASSERT_TRUE(ApplyAutostart(false));
    EXPECT_EQ(RunValue(), "(none)");
    EXPECT_TRUE(ApplyAutostart(false)) << "switching off twice is fine";
}

TEST(SpecialFolders, EnvironmentCodesReadTheirVariables) {
    ::SetEnvironmentVariableA("USERPROFILE", "C:\\users\\测试");
    const SpecialFolder profile = SpecialFolderPath(21);
    EXPECT_EQ(profile.path, "C:\\users\\测试");
    EXPECT_EQ(profile.label, "当前用户目录");
    char temp[MAX_PATH] = {};
    ::GetEnvironmentVariableA("temp", temp, sizeof temp);
    EXPECT_EQ(SpecialFolderPath(16).path, temp);
    EXPECT_EQ(SpecialFolderPath(23).label, "APPDATA目录");
}

TEST(SpecialFolders, ShellFoldersComeFromTheRegistryWithVariablesExpanded) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                              &key),
              ERROR_SUCCESS);
    const char desktop[] = "%SystemDrive%\\桌面";
    ASSERT_EQ(::RegSetValueExA(key, "Desktop", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(desktop), sizeof desktop),
              ERROR_SUCCESS);
    ::RegDeleteValueA(key, "NetHood");
    ::RegCloseKey(key);

    char drive[16] = {};
    ::GetEnvironmentVariableA("SystemDrive", drive, sizeof drive);
    EXPECT_EQ(SpecialFolderPath(3).path, std::string(drive) + "\\桌面");
    EXPECT_EQ(SpecialFolderPath(3).label, "系统桌面");
    EXPECT_EQ(SpecialFolderPath(14).path, "未找到");
}

TEST(SpecialFolders, ACodeOutOfRangeTellsTheUserAndGivesNothing) {
    // The message box blocks this thread; a second thread answers it.
    std::thread answer([] {
        for (int i = 0; i < 500; ++i) {
            HWND box = ::FindWindowA("#32770", "信息");
            if (box) {
                char text[128] = {};
                ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                EXPECT_STREQ(text, "取特定目录提供的参数错误");
                ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
            ::Sleep(10);
        }
        ADD_FAILURE() << "no message box";
    });
    const SpecialFolder none = SpecialFolderPath(24);
    answer.join();
    EXPECT_EQ(none.path, "");
    EXPECT_EQ(none.label, "");
}
}  // namespace
