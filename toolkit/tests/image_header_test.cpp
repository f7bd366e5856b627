// The sizes image headers announce, from bytes made here: what is read before any decoding.
#include "toolkit/image_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
// Writes the lowest `bytes` bytes, most significant first: BigEndian(13, 4) is 00 00 00 0D, and
// BigEndian(0x12345, 2) gives 23 45 because the higher byte is dropped.
std::string BigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// Lowest byte first: LittleEndian(54, 4) is 36 00 00 00.
std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// Signature, a chunk length of 13, the chunk name, width and height big-endian, five more header
// bytes and a zero CRC, 33 bytes in all; substr(0, 20) keeps the width but cuts off the height.
std::string Png(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR") {
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13, 4) + chunk + BigEndian(width, 4) + BigEndian(height, 4) +
           std::string("\x08\x06\x00\x00\x00", 5) + BigEndian(0, 4);
}

// 0xFF, the marker, then a two-byte length that counts itself and the body: a body of "x" gives
// length 3.
std::string JpegSegment(std::uint8_t marker, const std::string& body) {
    return std::string("\xFF") + static_cast<char>(marker) + BigEndian(static_cast<std::uint32_t>(body.size() + 2), 2) +
           body;
}

// One byte, then height before width in two bytes each, so a side above 65535 cannot be written
// here; four fixed bytes follow.
std::string Frame(std::uint32_t width, std::uint32_t height) {
    return std::string("\x08", 1) + BigEndian(height, 2) + BigEndian(width, 2) + std::string("\x01\x01\x11\x00", 4);
}

// Start of image, a JFIF segment and an EXIF one whose thumbnail must not be taken for the image.
std::string Jpeg(std::uint8_t frameMarker, std::uint32_t width, std::uint32_t height) {
    // The EXIF body holds the bytes FF C0 and a 40×30 frame; a reader that skips segments by their
    // length passes over it, whereas scanning for the byte pair would report 40×30. Two FF bytes
    // sit between segments before the next marker. substr(0, 30) cuts inside the EXIF segment,
    // which runs from byte 20 to byte 38.
    return std::string("\xFF\xD8", 2) + JpegSegment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14)) +
           JpegSegment(0xE1, std::string("Exif") + std::string("\xFF\xC0", 2) + Frame(40, 30)) + std::string("\xFF\xFF", 2) +
           JpegSegment(0xC4, std::string(20, '\x01')) + JpegSegment(frameMarker, Frame(width, height)) +
           JpegSegment(0xDA, std::string(8, '\0'));
}

// A 14-byte file header with data at offset 54, then a 40-byte header with signed width and
// height; a negative height passes through the unsigned cast as two's complement, and the test
// expects its magnitude back.
std::string Bmp(std::int32_t width, std::int32_t height) {
    return std::string("BM") + LittleEndian(0, 4) + LittleEndian(0, 4) + LittleEndian(54, 4) + LittleEndian(40, 4) +
           LittleEndian(static_cast<std::uint32_t>(width), 4) + LittleEndian(static_cast<std::uint32_t>(height), 4) +
           LittleEndian(1, 2) + LittleEndian(32, 2) + std::string(24, '\0');
}

// A 12-byte header with 16-bit sides; the offset 26 is 14 + 12.
std::string CoreBmp(std::uint32_t width, std::uint32_t height) {
    return std::string("BM") + LittleEndian(0, 4) + LittleEndian(0, 4) + LittleEndian(26, 4) + LittleEndian(12, 4) +
           LittleEndian(width, 2) + LittleEndian(height, 2) + LittleEndian(1, 2) + LittleEndian(24, 2);
}

// 0x2C, then left, top, width and height as 16-bit little-endian values, then six fixed bytes.
std::string GifFrame(std::uint32_t left, std::uint32_t top, std::uint32_t width, std::uint32_t height) {
    return std::string("\x2C") + LittleEndian(left, 2) + LittleEndian(top, 2) + LittleEndian(width, 2) + LittleEndian(height, 2) +
           std::string("\x00\x02\x02\x44\x01\x00", 6);
}

// A global colour table of two entries, a comment extension, the frames, the trailer.
std::string Gif(std::uint32_t width, std::uint32_t height, const std::string& frames) {
    // The reported size is the largest extent of the screen and of every frame's left + width and
    // top + height: a frame at (10, 20) of 30000×100 on a 16×16 screen gives 30010×120. Cutting at
    // 20 bytes stops inside the comment extension, and the screen's 64×32 still counts.
    return std::string("GIF89a") + LittleEndian(width, 2) + LittleEndian(height, 2) + std::string("\x80\x00\x00", 3) +
           std::string(6, '\x7F') + std::string("\x21\xFE\x03", 3) + "abc" + std::string(1, '\0') + frames + "\x3B";
}

// When known is false, ImageSidesOf must return nullopt and width and height go unchecked.
struct Case {
    const char* what;
    std::string bytes;
    bool known;
    std::uint32_t width;
    std::uint32_t height;
};

TEST(ImageSidesOf, ReadsTheSizeFromTheHeaderOfEachFormat) {
    // No upper bound applies at this stage, so 2^32 − 1 is read back as it stands, while zero
    // sides, a missing first IHDR, a zero JPEG height, a negative BMP width and an unknown format
    // give nullopt.
    const Case cases[] = {
        {"PNG", Png(640, 480), true, 640, 480},
        {"PNG 30000 a side", Png(30000, 30000), true, 30000, 30000},
        {"PNG of 2^32 - 1 a side", Png(0xFFFFFFFF, 1), true, 0xFFFFFFFF, 1},
        {"PNG without IHDR first", Png(640, 480, "IDAT"), false, 0, 0},
        {"PNG cut in its header", Png(640, 480).substr(0, 20), false, 0, 0},
        {"PNG of no pixels", Png(0, 480), false, 0, 0},
        {"baseline JPEG", Jpeg(0xC0, 800, 600), true, 800, 600},
        {"progressive JPEG", Jpeg(0xC2, 30000, 20000), true, 30000, 20000},
        {"JPEG with its height in the scan", Jpeg(0xC0, 800, 0), false, 0, 0},
        {"JPEG without a frame", std::string("\xFF\xD8", 2) + JpegSegment(0xDA, "x") + "\xFF\xD9", false, 0, 0},
        {"JPEG cut in a segment", Jpeg(0xC0, 800, 600).substr(0, 30), false, 0, 0},
        {"BMP", Bmp(1024, 768), true, 1024, 768},
        {"BMP from the top", Bmp(1024, -768), true, 1024, 768},
        {"BMP 30000 a side", Bmp(30000, 30000), true, 30000, 30000},
        {"BMP of negative width", Bmp(-5, 5), false, 0, 0},
        {"BMP with a core header", CoreBmp(300, 200), true, 300, 200},
        {"GIF of one frame", Gif(320, 240, GifFrame(0, 0, 320, 240)), true, 320, 240},
        {"GIF whose frame reaches past its screen", Gif(16, 16, GifFrame(10, 20, 30000, 100)), true, 30010, 120},
        {"GIF whose second frame is the larger", Gif(100, 100, GifFrame(0, 0, 10, 10) + GifFrame(0, 0, 9000, 50)), true,
         9000, 100},
        {"GIF cut short keeps the frames read", Gif(64, 32, GifFrame(0, 0, 64, 32)).substr(0, 20), true, 64, 32},
        {"GIF with a stray block", Gif(64, 32, "\x99"), false, 0, 0},
        {"text", "not an image at all", false, 0, 0},
        {"nothing", "", false, 0, 0},
        {"TIFF", std::string("II*\0\x08\0\0\0", 8), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ImageSides> sides = ImageSidesOf(c.bytes);
        ASSERT_EQ(sides.has_value(), c.known);
        // Only a known result is compared side by side.
        if (!sides) continue;
        EXPECT_EQ(sides->width, c.width);
        EXPECT_EQ(sides->height, c.height);
    }
}
}  // namespace
