// The settings file for real under Wine: writes change only their own lines of the template, and a
// program killed while it counts never leaves the file broken or its count lower.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "app/settings.h"
#include "app/settings_template.h"
#include "tests/helpers/helper_process.h"
#include "toolkit/files.h"
#include "toolkit/ini_file.h"
#include "toolkit/ini_text.h"
#include "toolkit/number_text.h"

namespace {
// Replaces only the first occurrence, and returns the text unchanged when from is absent.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Each write is also applied by hand to a copy of the template text, and the file must match that
// copy byte for byte. An existing key changes in place. A missing key is inserted as a new line
// after one already in its section. A missing section is added after the 网页管理 key, with a blank
// line before its header.
TEST(SettingsFile, WritesChangeOnlyTheirOwnLinesOfTheTemplate) {
    TempFolder folder("配置 测试");
    const std::string ini = folder / "config.ini";
    ASSERT_TRUE(WriteSettingsTemplate(ini));
    const struct {
        const char* section;
        const char* key;
        const char* value;
        const char* line;     // the text that changes: a key's line, or the line a new key follows
        const char* becomes;
    } writes[] = {
        {"记录数量", "窗口数量", "7", "窗口数量=0\r\n", "窗口数量=7\r\n"},
        {"记录数量", "窗口数量", "8", "窗口数量=7\r\n", "窗口数量=8\r\n"},
        {"记录数量", "窗口数量", "10", "窗口数量=8\r\n", "窗口数量=10\r\n"},
        {"软件热键", "热键字符", "Ctrl + Shift + F12", "热键字符=Ctrl + F3\r\n", "热键字符=Ctrl + Shift + F12\r\n"},
        {"常规设置", "不显示托盘图标", "1", "关闭到系统托盘区=1\r\n", "关闭到系统托盘区=1\r\n不显示托盘图标=1\r\n"},
        {"常规设置", "主窗口置顶", "0", "不显示托盘图标=1\r\n", "不显示托盘图标=1\r\n主窗口置顶=0\r\n"},
        {"记录设置", "添加尺寸提醒", "0", "添加尺寸提醒=0\r\n", "添加尺寸提醒=0\r\n"},
        {"网页管理", "支持常见浏览器", "1", "支持常见浏览器=0\r\n", "支持常见浏览器=1\r\n"},
        {"软件皮肤", "皮肤文件", "C:\\皮肤\\a.png", "支持常见浏览器=1\r\n",
         "支持常见浏览器=1\r\n\r\n[软件皮肤]\r\n皮肤文件=C:\\皮肤\\a.png\r\n"},
    };
    std::string expected(SettingsTemplate());
    for (const auto& w : writes) {
        SCOPED_TRACE(std::string(w.section) + "/" + w.key + "=" + w.value);
        ASSERT_NE(expected.find(w.line), std::string::npos);
        expected = Replaced(expected, w.line, w.becomes);
        ASSERT_TRUE(WriteIniText(ini, w.section, w.key, w.value));
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(ini, bytes));
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(ReadIniText(ini, w.section, w.key), w.value);
        // A leftover ini + ".tmp" after a completed write fails the test.
        EXPECT_FALSE(FileExists(ini + ".tmp"));
    }
    EXPECT_EQ(ReadIniText(ini, "常规设置", "关闭到系统托盘区"), "1");
}

// The counter helper is killed at random moments, most of them in the middle of a write.
TEST(SettingsFile, ACountWrittenWhileKilledAtRandomMomentsIsNeverLostOrBroken) {
    // Each kill starts a fresh helper process on the same ini.
    constexpr int kKills = 60;
    TempFolder run("pelvane-kills");
    ASSERT_TRUE(CreateFolder(run / "config"));
    const std::string ini = run / "config\\config.ini";
    ASSERT_TRUE(WriteSettingsTemplate(ini));
    const std::string counter = run / "settings_counter.exe";
    // The helper is copied into the run folder whose config\config.ini was just written from the
    // template.
    ASSERT_TRUE(::CopyFileA(SETTINGS_COUNTER_EXE, counter.c_str(), FALSE));

    // The seed is traced so a failing series of kill timings can be replayed.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    long long last = 0;
    int temporaryLeft = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        {
            HelperProcess process;
            ASSERT_TRUE(process.Start("", counter)) << "kill " << kill;
            ::Sleep(random() % 20);
            process.Kill();
        }
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(ini, bytes)) << "kill " << kill;
        const std::string count = IniValue(bytes, "记录数量", "窗口数量");
        // The file must equal the template with only the count's line changed: no torn write and
        // no lost key.
        ASSERT_EQ(bytes, Replaced(std::string(SettingsTemplate()), "窗口数量=0\r\n", "窗口数量=" + count + "\r\n"))
            << "kill " << kill << ": every key of the template, only the count changed";
        // Each kill must leave a count strictly above the previous one, so every helper run must
        // commit at least one increment before it is killed.
        EXPECT_GT(LeadingNumber(count), last) << "kill " << kill;
        last = LeadingNumber(count);
        // A leftover temporary file is only counted for the report, not treated as a failure.
        if (FileExists(ini + ".tmp")) ++temporaryLeft;
    }
    std::printf("%d kills, final count %lld, %d left a temporary file behind\n", kKills, last, temporaryLeft);
}
}  // namespace
