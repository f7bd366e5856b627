// Pictures past the size bound are refused from their header, before GDI+ allocates their pixels:
// the memory the process ever held stays where it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/helpers/linux_memory.h"
#include "tests/helpers/png_maker.h"
#include "toolkit/decoded_image.h"
#include "toolkit/gdiplus_session.h"

namespace {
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
    const SIZE_T before = LinuxMemoryBytes(status, "VmHWM");
    ASSERT_NE(before, 0u) << "the peak memory of this process cannot be read";
    EXPECT_EQ(DecodeImage(png), nullptr);
    const SIZE_T after = LinuxMemoryBytes(status, "VmHWM");
    std::printf("a %zu-byte PNG of 9000x9000: peak memory %zu MB before, %zu MB after\n", png.size(), before >> 20,
                after >> 20);
    EXPECT_LT(after - before, SIZE_T{64} << 20) << "the pixels were allocated";
}
}  // namespace
