// Pictures past the size bound are refused from their header, before GDI+ allocates their pixels:
// the memory the process ever held stays where it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/helpers/png_maker.h"
#include "toolkit/decoded_image.h"
#include "toolkit/files.h"
#include "toolkit/gdiplus_session.h"

namespace {
// Under Wine a Windows process is a Linux process: the one started as this program's file name
// with this Wine prefix in its environment. "" when there is none (not under Wine).
std::string LinuxStatusOfThisProcess() {
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, sizeof module);
    const std::string name = std::strrchr(module, '\\') ? std::strrchr(module, '\\') + 1 : module;
    char prefix[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix) == 0) return {};
    const std::string prefixVariable = std::string("WINEPREFIX=") + prefix + '\0';
    WIN32_FIND_DATAA entry;
    const HANDLE find = ::FindFirstFileA("Z:\\proc\\*", &entry);
    if (find == INVALID_HANDLE_VALUE) return {};
    std::string found;
    do {
        if (entry.cFileName[0] < '0' || entry.cFileName[0] > '9') continue;
        const std::string folder = std::string("Z:\\proc\\") + entry.cFileName + "\\";
        std::string commandLine;
        std::string environment;
        if (!ReadWholeFile(folder + "cmdline", commandLine) || !ReadWholeFile(folder + "environ", environment))
            continue;
        const std::string started = commandLine.substr(0, commandLine.find('\0'));
        const bool sameName =
            started == name || (started.size() > name.size() &&
                                started.compare(started.size() - name.size() - 1, std::string::npos, "/" + name) == 0);
        if (sameName && environment.find(prefixVariable) != std::string::npos) found = folder + "status";
    } while (found.empty() && ::FindNextFileA(find, &entry));
    ::FindClose(find);
    return found;
}

// The most memory this process ever held (VmHWM): Wine keeps the Windows peak counters at a
// constant, so they would not show a decode at all.
SIZE_T PeakBytes(const std::string& status) {
    std::string text;
    if (status.empty() || !ReadWholeFile(status, text)) return 0;
    const size_t at = text.find("VmHWM:");
    return at == std::string::npos ? 0 : static_cast<SIZE_T>(std::strtoull(text.c_str() + at + 6, nullptr, 10)) * 1024;
}

TEST(ImageBounds, PicturesUpToTheBoundDecodeAndOneOfMoreIsRefused) {
    const GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Started());
    const struct {
        unsigned width;
        unsigned height;
        bool decodes;
    } cases[] = {{300, 200, true},
                 {kMaxImageSide, 1, true},
                 {1, kMaxImageSide, true},
                 {kMaxImageSide + 1, 1, false},
                 {1, kMaxImageSide + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string png = TransparentPng(c.width, c.height);
        EXPECT_EQ(ImageSidesUsable(png), c.decodes);
        const DecodedImage image = DecodeImage(png);
        ASSERT_EQ(image != nullptr, c.decodes);
        if (!image) continue;
        EXPECT_EQ(ImageSize(*image).cx, static_cast<LONG>(c.width));
        EXPECT_EQ(ImageSize(*image).cy, static_cast<LONG>(c.height));
    }
}

// 9000 x 9000 pixels of four bytes: 324 MB for a decoder, from a file of about 2 MB.
TEST(ImageBounds, AHugePictureIsRefusedWithoutDecodingIt) {
    const GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Started());
    const std::string png = TransparentPng(9000, 9000);
    const std::string status = LinuxStatusOfThisProcess();
    const SIZE_T before = PeakBytes(status);
    ASSERT_NE(before, 0u) << "the peak memory of this process cannot be read";
    EXPECT_EQ(DecodeImage(png), nullptr);
    const SIZE_T after = PeakBytes(status);
    std::printf("a %zu-byte PNG of 9000x9000: peak memory %zu MB before, %zu MB after\n", png.size(), before >> 20,
                after >> 20);
    EXPECT_LT(after - before, SIZE_T{64} << 20) << "the pixels were allocated";
}
}  // namespace
