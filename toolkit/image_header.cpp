#include "toolkit/image_header.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::uint32_t Byte(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }
std::uint32_t BigEndian16(std::string_view b, size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
std::uint32_t BigEndian32(std::string_view b, size_t at) { return BigEndian16(b, at) << 16 | BigEndian16(b, at + 2); }
std::uint32_t LittleEndian16(std::string_view b, size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
std::uint32_t LittleEndian32(std::string_view b, size_t at) {
    return LittleEndian16(b, at) | LittleEndian16(b, at + 2) << 16;
}

std::optional<ImageSides> Nonzero(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    return ImageSides{width, height};
}

// The signature, then the IHDR chunk, which must come first.
std::optional<ImageSides> PngSides(std::string_view b) {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return Nonzero(BigEndian32(b, 16), BigEndian32(b, 20));
}

bool IsStartOfFrame(std::uint32_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) are not frames.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments up to the first start-of-frame, which holds the height and the width.
std::optional<ImageSides> JpegSides(std::string_view b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (Byte(b, at) != 0xFF) return std::nullopt;
        const std::uint32_t marker = Byte(b, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end, or scan data before any frame
        const std::uint32_t length = BigEndian16(b, at + 2);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            // A height of 0 is given later in the scan (DNL): unknown until decoded.
            return Nonzero(BigEndian16(b, at + 7), BigEndian16(b, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// BITMAPCOREHEADER (12 bytes) has 16-bit sides; the later headers signed 32-bit ones, a negative
// height meaning rows from the top.
std::optional<ImageSides> BmpSides(std::string_view b) {
    if (b.size() < 26) return std::nullopt;
    const std::uint32_t headerBytes = LittleEndian32(b, 14);
    if (headerBytes == 12) return Nonzero(LittleEndian16(b, 18), LittleEndian16(b, 20));
    if (headerBytes < 40) return std::nullopt;
    const auto width = static_cast<std::int32_t>(LittleEndian32(b, 18));
    const auto height = static_cast<std::int32_t>(LittleEndian32(b, 22));
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    return Nonzero(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(std::abs(height)));
}

// Skips data sub-blocks (a length byte, that many bytes) up to the empty one; false when cut short.
bool SkipSubBlocks(std::string_view b, size_t& at) {
    while (at < b.size()) {
        const std::uint32_t length = Byte(b, at);
        at += 1 + length;
        if (length == 0) return true;
    }
    return false;
}

// The logical screen, then every frame: a decoder sizes its canvas to hold every frame placed.
std::optional<ImageSides> GifSides(std::string_view b) {
    if (b.size() < 13) return std::nullopt;
    ImageSides sides{LittleEndian16(b, 6), LittleEndian16(b, 8)};
    size_t at = 13;
    if (Byte(b, 10) & 0x80) at += 3u << ((Byte(b, 10) & 0x07) + 1);
    while (at < b.size()) {
        const std::uint32_t block = Byte(b, at);
        if (block == 0x3B) break;  // trailer
        if (block == 0x21) {       // extension: label, then sub-blocks
            at += 2;
            if (!SkipSubBlocks(b, at)) break;
        } else if (block == 0x2C) {  // image descriptor
            if (at + 10 > b.size()) break;
            sides.width = std::max(sides.width, LittleEndian16(b, at + 1) + LittleEndian16(b, at + 5));
            sides.height = std::max(sides.height, LittleEndian16(b, at + 3) + LittleEndian16(b, at + 7));
            const std::uint32_t flags = Byte(b, at + 9);
            at += 10;
            if (flags & 0x80) at += 3u << ((flags & 0x07) + 1);
            ++at;  // LZW minimum code size
            if (!SkipSubBlocks(b, at)) break;
        } else {
            return std::nullopt;
        }
    }
    // A file cut short keeps the frames read so far: a decoder shows those.
    return Nonzero(sides.width, sides.height);
}

}  // namespace

std::optional<ImageSides> ImageSidesOf(std::string_view bytes) {
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return PngSides(bytes);
    if (bytes.substr(0, 3) == "\xFF\xD8\xFF") return JpegSides(bytes);
    if (bytes.substr(0, 2) == "BM") return BmpSides(bytes);
    if (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a") return GifSides(bytes);
    return std::nullopt;
}
