// The settings template and autostart, for real under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/settings.h"
#include "toolkit/files.h"
#include "toolkit/ini_file.h"
#include "toolkit/run_folder.h"

namespace {
// Reads this program's value under the current user's Run key. "(none)" stands for an absent or
// unreadable value, so tests can compare the result as a plain string.
std::string RunValue() {
    char value[1024] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane", RRF_RT_REG_SZ,
                       nullptr, value, &size) != ERROR_SUCCESS) {
        return "(none)";
    }
    return value;
}

// The temp folder name is non-ASCII, so the template has to reach a GBK path through the ANSI
// calls. 346 pins the template's exact byte count, and three keys are read back from it.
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

// Switching on must write the quoted full exe path followed by /S. Switching off must succeed even
// when the value is already gone.
TEST(Autostart, OnWritesTheRunValueAndOffDeletesIt) {
    ASSERT_TRUE(ApplyAutostart(true));
    EXPECT_EQ(RunValue(), std::string("\"") + RunFolder() + "\\" + ExeFileName() + "\" /S");
    ASSERT_TRUE(ApplyAutostart(false));
    EXPECT_EQ(RunValue(), "(none)");
    EXPECT_TRUE(ApplyAutostart(false)) << "switching off twice is fine";

    // A value without quotes, planted by hand, must still be removed by switching off.
    const std::string unquoted = RunFolder() + "\\" + ExeFileName() + " /S";  // as older versions wrote it
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane", REG_SZ,
                                unquoted.c_str(), static_cast<DWORD>(unquoted.size() + 1)),
              ERROR_SUCCESS);
    ASSERT_TRUE(ApplyAutostart(false));
    EXPECT_EQ(RunValue(), "(none)");
}

// StartupApproved\Run holds Task Manager's enable or disable state, kept apart from the Run value
// itself.
constexpr char kApprovedKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Task Manager's mark: 12 bytes, the first 2 when enabled and 3 when disabled, then the time.
void PlantStartupMark(std::initializer_list<BYTE> bytes) {
    const std::vector<BYTE> mark(bytes);
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, kApprovedKey, "Pelvane", REG_BINARY, mark.data(),
                                static_cast<DWORD>(mark.size())),
              ERROR_SUCCESS);
}

bool StartupMarkExists() {
    return ::RegGetValueA(HKEY_CURRENT_USER, kApprovedKey, "Pelvane", RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

// Only the mark's first byte decides, by parity: 2 and 6 read as enabled, while 3, 7 and the
// one-byte mark 1 read as disabled. No mark at all reads as enabled.
TEST(Autostart, TaskManagersMarkDisablesTheEntryWhenItsFirstByteIsOdd) {
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kApprovedKey, "Pelvane");
    EXPECT_FALSE(AutostartDisabledByUser()) << "no mark: enabled";
    const struct {
        std::initializer_list<BYTE> mark;
        bool disabled;
    } cases[] = {
        {{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {{3, 0, 0, 0, 0x10, 0x2c, 0x5e, 0x1d, 0x6b, 0x3f, 0xdb, 0x01}, true},
        {{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {{1}, true},
    };
    for (const auto& entry : cases) {
        ASSERT_NO_FATAL_FAILURE(PlantStartupMark(entry.mark));
        EXPECT_EQ(AutostartDisabledByUser(), entry.disabled) << int(*entry.mark.begin());
    }
    // Clearing deletes the value outright, and it succeeds again when the value is already absent.
    ASSERT_TRUE(ClearAutostartDisabledMark());
    EXPECT_FALSE(StartupMarkExists());
    EXPECT_TRUE(ClearAutostartDisabledMark()) << "clearing twice is fine";
}

// While the mark's first byte is odd, FollowAutostartSwitch leaves the planted Run value as it is
// in both switch positions, and the entry still reads as disabled. Once the byte is even, the
// switch writes AutostartCommand or deletes the value.
TEST(Autostart, TheSwitchLeavesARunValueTheUserDisabledInTaskManagerAlone) {
    const std::string planted = "\"C:\\Old Folder\\Pelvane.exe\" /S";
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, kRunKey, "Pelvane", REG_SZ, planted.c_str(),
                                static_cast<DWORD>(planted.size() + 1)),
              ERROR_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(PlantStartupMark({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (const bool on : {true, false}) {
        FollowAutostartSwitch(on);
        EXPECT_EQ(RunValue(), planted) << on;
        EXPECT_TRUE(AutostartDisabledByUser()) << on;
    }

    ASSERT_NO_FATAL_FAILURE(PlantStartupMark({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    FollowAutostartSwitch(true);
    EXPECT_EQ(RunValue(), AutostartCommand()) << "enabled in Task Manager: the switch rules";
    FollowAutostartSwitch(false);
    EXPECT_EQ(RunValue(), "(none)");
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kApprovedKey, "Pelvane");
}

}  // namespace
