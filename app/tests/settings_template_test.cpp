#include "app/settings_template.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The template as GBK bytes: the Chinese keys written out byte by byte, so the check does not
// depend on the compiler's execution character set.
TEST(SettingsTemplate, IsTheExact346GbkBytesWithCrLf) {
    const std::string_view text = SettingsTemplate();
    ASSERT_EQ(text.size(), 346u);
    EXPECT_EQ(text.substr(0, 12), "[\xbc\xc7\xc2\xbc\xca\xfd\xc1\xbf]\r\n");  // [记录数量]
    EXPECT_EQ(text.substr(text.size() - 18), "\xd6\xa7\xb3\xd6\xb3\xa3\xbc\xfb\xe4\xaf\xc0\xc0\xc6\xf7=0\r\n")
        << "ends with 支持常见浏览器=0";
    EXPECT_EQ(text.find('\n'), 11u);
    size_t lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            EXPECT_EQ(text[i - 1], '\r') << "at " << i;
        }
    }
    EXPECT_EQ(lines, 27u);
    EXPECT_NE(text.find("\r\n\r\n\r\n["), std::string_view::npos) << "two blank lines after 常规设置";
    EXPECT_NE(text.find("Ctrl + F3\r\n"), std::string_view::npos);
}
}  // namespace
