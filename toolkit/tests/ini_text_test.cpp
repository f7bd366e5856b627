// INI text read as GetPrivateProfileString reads it, and changed one key at a time with every
// other byte kept.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/ini_text.h"

namespace {

TEST(IniValue, ReadsLikeGetPrivateProfileString) {
    const struct {
        std::string text;
        std::string section;
        std::string key;
        std::string value;
    } cases[] = {
        {"[a]\r\nk=1\r\n", "a", "k", "1"},
        {"[Option]\r\nHomePage=http://x/\r\n", "OPTION", "homepage", "http://x/"},
        {"  [ sec ]  \r\n  key  =  v w  \r\n", " sec ", "key ", "v w"},
        {"[a]\r\nk=\t1 \r\n", "a", "k", "1"},
        {"[a]\r\nk=\"a b \"\r\n", "a", "k", "a b "},
        {"[a]\r\nk='x'\r\n", "a", "k", "x"},
        {"[a]\r\nk=\"\"\r\n", "a", "k", ""},
        {"[a]\r\nk=\"\r\n", "a", "k", "\""},
        {"[a]\r\nk=\"x'\r\n", "a", "k", "\"x'"},
        {"[a]\r\nk=a=b\r\n", "a", "k", "a=b"},
        {"[a]\r\nk=\r\n", "a", "k", ""},
        {"[a]\r\nk\r\n", "a", "k", ""},
        {"[a]\r\n;k=1\r\n", "a", "k", ""},
        {"k=1\r\n[a]\r\n", "a", "k", ""},                     // before any section
        {"[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", "k", ""},        // in another section
        {"[a]\r\nk=1\r\n", "b", "k", ""},
        {"", "a", "k", ""},
        {"[a]\r\nk=1\r\nk=2\r\n[A]\r\nk=3\r\n", "a", "k", "1"},  // the first one counts
        {"[a]\nk=1\nj=2", "a", "j", "2"},                       // LF only, no line end at the end
        {"[a] ; note\r\nk=1\r\n", "a", "k", "1"},
        {"[常规设置]\r\n开机自动启动=0\r\n关闭到系统托盘区=1\r\n", "常规设置", "关闭到系统托盘区", "1"},
        {"[\x81\x41]\r\nk=1\r\n", "\x81\x41", "k", "1"},
        {"[\x81\x41]\r\nk=1\r\n", "\x81\x61", "k", ""},  // the second byte of a character is not a letter
        {"[\x81\x5d\r\nk=1\r\n", "\x81", "k", ""},       // nor a "]"
        {"[\x81\x5d]\r\nk=1\r\n", "\x81\x5d", "k", "1"},
        {"[a]\r\n\xb9\xd8=\xb1\xd5\r\n", "A", "\xb9\xd8", "\xb1\xd5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniValue(c.text, c.section, c.key), c.value) << c.text << " [" << c.section << "] " << c.key;
    }
}

TEST(IniTextWithValue, ChangesOnlyTheKeysLine) {
    const std::string settings =
        "[记录数量]\r\n进程数量=0\r\n窗口数量=0\r\n\r\n[常规设置]\r\n开机自动启动=0\r\n关闭到系统托盘区=1\r\n\r\n\r\n"
        "[网页管理]\r\n支持常见浏览器=0\r\n";
    const struct {
        std::string before;
        std::string section;
        std::string key;
        std::string value;
        std::string after;
        std::string reads;  // what the key reads back as
    } cases[] = {
        // An existing key: only its line changes.
        {settings, "记录数量", "窗口数量", "12",
         "[记录数量]\r\n进程数量=0\r\n窗口数量=12\r\n\r\n[常规设置]\r\n开机自动启动=0\r\n关闭到系统托盘区=1\r\n\r\n\r\n"
         "[网页管理]\r\n支持常见浏览器=0\r\n", "12"},
        {"[a]\r\n  K = 1  \r\nj=2\r\n", "a", "k", "20", "[a]\r\nK=20\r\nj=2\r\n", "20"},
        {"[a]\r\nk=1\r\nk=2\r\n", "A", "k", "3", "[a]\r\nk=3\r\nk=2\r\n", "3"},
        {"[a]\r\nk\r\n", "a", "k", "1", "[a]\r\nk=1\r\n", "1"},
        {"[a]\r\nk=1\r\n", "a", "k", "", "[a]\r\nk=\r\n", ""},
        {"[a]\nk=1\nj=2", "a", "j", "3", "[a]\nk=1\nj=3", "3"},
        // The same value leaves the text alone, whatever its layout.
        {"[a]\r\n k = 1 \r\n\r\n", "a", "k", "1", "[a]\r\n k = 1 \r\n\r\n", "1"},
        {"[a]\r\nk=\"1\"\r\n", "a", "k", "1", "[a]\r\nk=\"1\"\r\n", "1"},
        // A missing key goes after its section's last line, before the blank lines.
        {settings, "常规设置", "不显示托盘图标", "1",
         "[记录数量]\r\n进程数量=0\r\n窗口数量=0\r\n\r\n[常规设置]\r\n开机自动启动=0\r\n关闭到系统托盘区=1\r\n"
         "不显示托盘图标=1\r\n\r\n\r\n[网页管理]\r\n支持常见浏览器=0\r\n", "1"},
        {"[a]\r\n;note\r\n\r\n[b]\r\n", "a", "k", "1", "[a]\r\n;note\r\nk=1\r\n\r\n[b]\r\n", "1"},
        {"[a]\r\n[b]\r\n", "a", "k", "1", "[a]\r\nk=1\r\n[b]\r\n", "1"},
        {"[a]", "a", "k", "1", "[a]\r\nk=1\r\n", "1"},
        {"[a]\r\nj=0", "a", "k", "1", "[a]\r\nj=0\r\nk=1\r\n", "1"},
        {"[a]\nj=0\n", "a", " k ", "1", "[a]\nj=0\nk=1\n", "1"},
        // A missing section goes at the end, a blank line before it.
        {settings, "主页", "地址", "http://主页/",
         settings + "\r\n[主页]\r\n地址=http://主页/\r\n", "http://主页/"},
        {"[a]\r\nj=0\r\n\r\n", "b", "k", "1", "[a]\r\nj=0\r\n\r\n[b]\r\nk=1\r\n", "1"},
        {"[a]\r\nj=0", "b", "k", "1", "[a]\r\nj=0\r\n\r\n[b]\r\nk=1\r\n", "1"},
        {"", "b", "k", "1", "[b]\r\nk=1\r\n", "1"},
        {"[\x81\x41]\r\nk=1\r\n", "\x81\x61", "k", "2", "[\x81\x41]\r\nk=1\r\n\r\n[\x81\x61]\r\nk=2\r\n", "2"},
        // A line break would start a line of its own: the value ends before it.
        {"[a]\r\nk=1\r\n", "a", "k", "2\r\n[b]", "[a]\r\nk=2\r\n", "2"},
        {"[a]\r\nk=1\r\n", "a", "k", " \"x\" ", "[a]\r\nk= \"x\" \r\n", "x"},
    };
    for (const auto& c : cases) {
        const std::string after = IniTextWithValue(c.before, c.section, c.key, c.value);
        EXPECT_EQ(after, c.after) << c.before << " [" << c.section << "] " << c.key << "=" << c.value;
        EXPECT_EQ(IniValue(after, c.section, c.key), c.reads) << after;
    }
}

}  // namespace
