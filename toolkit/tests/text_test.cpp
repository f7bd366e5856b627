// The text helpers: GBK-aware searching and folding, trimming, file names, numbers.
#include <gtest/gtest.h>

#include <climits>

#include "toolkit/gbk_text.h"
#include "toolkit/number_text.h"

namespace {

// Bytes 'A' to 'Z' fold only where they stand alone. A trail byte after a lead byte such as 0x81
// stays as it is, even when it equals 'A', and the next character folds again. A lead byte at the
// very end is kept. The embedded NUL case checks that the whole std::string length is processed,
// not just the bytes up to the first zero.
TEST(ToLowerAscii, FoldsOnlyAsciiCapitalsAndKeepsTwoByteCharacters) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"UPDATER.EXE", "updater.exe"},
        {"Mixed_Case-09.Exe", "mixed_case-09.exe"},
        {"@[`{", "@[`{"},            // the bytes around the letters stay
        {"\x81\x41", "\x81\x41"},    // trail byte "A" belongs to its character
        {"\x81\x41Z", "\x81\x41z"},  // and the next character is folded again
        {"播放器PLAYER.EXE", "播放器player.exe"},
        {"\xff", "\xff"},  // a lead byte at the very end
        {std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(ToLowerAscii(c.in), c.out) << c.in;
}

TEST(TrimSpaces, RemovesSpacesAtBothEndsOnly) {
    EXPECT_EQ(TrimSpaces(" 300x200 "), "300x200");
    EXPECT_EQ(TrimSpaces("a b"), "a b");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces(""), "");
    // Only the space character is trimmed: the tabs are kept.
    EXPECT_EQ(TrimSpaces("\tx\t"), "\tx\t");
}

// A match counts only where `part` begins on a character start of `text`. In "\x81\x41\x42" the
// bytes "\x41\x42" begin on the trail byte of the first character, so they are not found. After
// "x", the pair "\x81\x41" does start a character and is found. The empty part is found in "abc".
// Bytes are compared as they are, so case matters.
TEST(ContainsGbk, MatchesStartOnCharacterBoundaries) {
    const struct {
        std::string text;
        std::string part;
        bool found;
    } cases[] = {
        {"广告弹窗 - 播放器", "弹窗", true},
        {"广告弹窗", "广告弹窗", true},
        {"广告弹窗", "广告弹窗!", false},
        {"Hello World", "world", false},  // bytes compared as they are
        {"Hello World", "World", true},
        {"\x81\x41", "A", false},  // "A" here is the second byte of a character
        {"\x81\x41"
         "A",
         "A", true},  // a real "A" after it
        {"\x81\x41\x42", "\x41\x42", false},
        {"x\x81\x41", "\x81\x41", true},
        {"\xb5\xaf\xb4\xb0", "\xaf\xb4", false},
        {"abc", "", true},
        {"", "a", false},
        {"\x81", "\x81", true},  // a lone lead byte at the end is still a start
    };
    // Streaming both strings names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(ContainsGbk(c.text, c.part), c.found) << c.text << " / " << c.part;
}

TEST(FileNameOfPath, IsWhatFollowsTheLastBackslash) {
    EXPECT_EQ(FileNameOfPath("C:\\Program Files\\Internet Explorer\\iexplore.exe"), "iexplore.exe");
    EXPECT_EQ(FileNameOfPath("browser.exe"), "browser.exe");
    EXPECT_EQ(FileNameOfPath("C:\\folder\\"), "");
    // The 0x5c after lead byte 0x95 is that character's trail byte, so only the real backslashes
    // split the path. In the next case the name is everything after "C:\\".
    EXPECT_EQ(FileNameOfPath("C:\\\x95\x5c\\b.exe"), "b.exe");  // 0x5c inside a character is no separator
    EXPECT_EQ(FileNameOfPath("C:\\\x95\x5c.exe"), "\x95\x5c.exe");
}

// Leading spaces and one sign are accepted, and digits are read up to the first non-digit. Text
// with no digits gives 0, and values outside int clamp to INT_MAX or INT_MIN.
TEST(TextToInt, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"3", 3},
        {"  12", 12},
        {"-4", -4},
        {"+7", 7},
        {"5x", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"页数", 0},
        {"0012", 12},
        {"3.9", 3},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

struct NumberCase {
    const char* text;
    long long value;
};

class CountCaption : public ::testing::TestWithParam<NumberCase> {};

// LeadingNumber reads a long long from the start only: "12次" gives 12, but "次12" gives 0. Too
// large a value gives LLONG_MAX, and the large negative case expects -LLONG_MAX.
TEST_P(CountCaption, TakesTheLeadingNumber) { EXPECT_EQ(LeadingNumber(GetParam().text), GetParam().value); }

// Cases are named Case0, Case1 and so on by position, because the texts hold spaces, signs and
// non-ASCII bytes that gtest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(Cases, CountCaption,
                         ::testing::Values(NumberCase{"", 0}, NumberCase{"0", 0}, NumberCase{"41", 41},
                                           NumberCase{"  7", 7}, NumberCase{"+3", 3}, NumberCase{"-2", -2},
                                           NumberCase{"12次", 12}, NumberCase{"abc", 0}, NumberCase{"次12", 0},
                                           NumberCase{"99999999999999999999999", LLONG_MAX},
                                           NumberCase{"1000000000000000000", 1'000'000'000'000'000'000LL},
                                           NumberCase{"9223372036854775807", LLONG_MAX},
                                           NumberCase{"9223372036854775808", LLONG_MAX},
                                           NumberCase{"-99999999999999999999", -LLONG_MAX}),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

// The caption's leading number plus one comes back as text, and a caption with no number counts as
// 0. At LLONG_MAX the result stays "9223372036854775807", and a caption already beyond the long
// long range comes back unchanged.
TEST(CountAfterOneMore, AddsOneAndNeverGoesDown) {
    const struct {
        const char* caption;
        const char* after;
    } cases[] = {
        {"", "1"},
        {"0", "1"},
        {"41", "42"},
        {"12次", "13"},
        {"abc", "1"},
        {"-2", "-1"},
        {"999999999999999999", "1000000000000000000"},
        {"1000000000000000000", "1000000000000000001"},
        {"9223372036854775806", "9223372036854775807"},
        {"9223372036854775807", "9223372036854775807"},
        {"99999999999999999999", "99999999999999999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(CountAfterOneMore(c.caption), c.after) << c.caption;
}
}  // namespace
