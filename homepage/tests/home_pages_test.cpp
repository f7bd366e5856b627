// Base64 and the home-page decisions, without any browser.
#include <gtest/gtest.h>

#include <set>

#include "homepage/base64.h"
#include "homepage/home_pages.h"

namespace {

// Covers each padding case: inputs of 0 to 6 bytes leave 0, 1 or 2 bytes beyond whole groups of
// three, giving no padding, "==" or "=".
TEST(Base64Encode, Rfc4648TestVectors) {
    const struct {
        const char* bytes;
        const char* encoded;
    } cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Encode(c.bytes), c.encoded) << '"' << c.bytes << '"';
}

TEST(Base64Encode, HighBytesAndTheLastTwoLettersOfTheAlphabet) {
    // Bytes fb ff are the bits 111110 111111 1111. The last group is padded with two zero bits to
    // 111100, so the letters are 62, 63 and 60, then one "=" for the missing byte.
    EXPECT_EQ(Base64Encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(Base64Encode("\xff\xff\xff"), "////");
    // The length is given so all four NUL bytes are encoded; from a plain char pointer the text
    // would end at the first NUL.
    EXPECT_EQ(Base64Encode(std::string_view("\0\0\0\0", 4)), "AAAAAA==");
    // GBK text is encoded as its bytes: "主页" is d6 f7 d2 b3.
    EXPECT_EQ(Base64Encode("\xd6\xf7\xd2\xb3"), "1vfSsw==");
}

// Keeps each stored base64 in step with its address, because HomePageBase64 returns the stored
// value for a preset instead of encoding it.
TEST(PresetHomePages, EachStoredBase64IsItsAddressEncoded) {
    for (const PresetHomePage& preset : kPresetHomePages) {
        EXPECT_EQ(preset.base64, Base64Encode(preset.address)) << preset.address;
    }
}

// The set ends the same size as the table only when no address appears twice.
TEST(PresetHomePages, DistinctPortalPagesWithAReferralQuery) {
    std::set<std::string_view> addresses;
    for (const PresetHomePage& preset : kPresetHomePages) {
        addresses.insert(preset.address);
        EXPECT_EQ(preset.address.substr(0, 7), "http://") << preset.address;
        EXPECT_NE(preset.address.find(".example/"), std::string_view::npos) << preset.address;
        EXPECT_NE(preset.address.find('?'), std::string_view::npos) << preset.address;
    }
    EXPECT_EQ(addresses.size(), kPresetHomePages.size());
}

// Choices 1 to 3 take presets 0 to 2 and ignore the typed page. Choice 4 takes the typed page as
// it is, even a single space, and an empty one becomes about:blank. Any other choice locks
// nothing.
TEST(PageToLock, PresetsOwnPageAndNoChoice) {
    const struct {
        int radio;
        const char* ownPage;
        std::optional<std::string> page;
    } cases[] = {
        {1, "http://typed.example/", std::string(kPresetHomePages[0].address)},
        {2, "", std::string(kPresetHomePages[1].address)},
        {3, "", std::string(kPresetHomePages[2].address)},
        {4, "http://mine.example/首页", std::string("http://mine.example/首页")},
        {4, "", std::string("about:blank")},
        {4, " ", std::string(" ")},
        {0, "http://mine.example/", std::nullopt},
        {5, "http://mine.example/", std::nullopt},
        {-1, "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageToLock(c.radio, c.ownPage), c.page) << c.radio << " '" << c.ownPage << "'";
    }
}

// The comparison is on exact text: letter case or a trailing space counts as a change, and an
// empty locked page never asks for a restore.
TEST(StartPageNeedsRestore, OnlyAnExactMatchOfALockedPageIsLeftAlone) {
    const std::string preset(kPresetHomePages[1].address);
    const struct {
        std::string startPage;
        std::string locked;
        bool restore;
    } cases[] = {
        {preset, preset, false},
        {"http://other.example/", preset, true},
        {"HTTP://CN.BING.EXAMPLE/?form=PELVHP", preset, true},
        {"", preset, true},
        {preset + " ", preset, true},
        {"about:blank", "about:blank", false},
        {"http://other.example/", "about:blank", true},
        {"http://other.example/", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartPageNeedsRestore(c.startPage, c.locked), c.restore)
            << "'" << c.startPage << "' vs '" << c.locked << "'";
    }
}

// about:blank is not a preset, so its value comes from encoding.
TEST(HomePageBase64, PresetsUseTheirConstantOthersAreEncoded) {
    for (const PresetHomePage& preset : kPresetHomePages) EXPECT_EQ(HomePageBase64(preset.address), preset.base64);
    EXPECT_EQ(HomePageBase64("about:blank"), "YWJvdXQ6Ymxhbms=");
}
}  // namespace
