// Case folding of image names.
#include <gtest/gtest.h>

#include "process/process_names.h"

namespace {

TEST(ToLowerAscii, FoldsOnlyAsciiCapitalsAndKeepsTwoByteCharacters) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"UPDATER.EXE", "updater.exe"},
        {"Mixed_Case-09.Exe", "mixed_case-09.exe"},
        {"@[`{", "@[`{"},                        // the bytes around the letters stay
        {"\x81\x41", "\x81\x41"},                // trail byte "A" belongs to its character
        {"\x81\x41Z", "\x81\x41z"},              // and the next character is folded again
        {"播放器PLAYER.EXE", "播放器player.exe"},
        {"\xff", "\xff"},                        // a lead byte at the very end
        {std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(ToLowerAscii(c.in), c.out) << c.in;
}

}  // namespace
