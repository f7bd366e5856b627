#pragma once
// Pictures decoded by GDI+ from bytes in memory: skins, built-in pictures, the title-bar sprite.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace Gdiplus {
class Bitmap;
}

struct DecodedImageDeleter {
    void operator()(Gdiplus::Bitmap* bitmap) const;
};
using DecodedImage = std::unique_ptr<Gdiplus::Bitmap, DecodedImageDeleter>;

// Bounds for an image a user hands us: a skin this large is a mistake, and decoding it would hold
// hundreds of megabytes for every window drawn over it.
inline constexpr std::size_t kMaxImageFileBytes = 20 * 1024 * 1024;
inline constexpr int kMaxImageSide = 8192;

// Whether the header of a PNG, JPEG, BMP or GIF announces a picture within kMaxImageSide a side;
// false for any other bytes. Nothing is decoded.
[[nodiscard]] bool ImageSidesUsable(std::string_view bytes);

// The picture in pre-multiplied 32-bit pixels that it owns; empty when the bytes are not a PNG,
// JPEG, BMP or GIF image GDI+ reads, exceed the bounds above (known from the header, before any
// decoding), or GDI+ is not running.
[[nodiscard]] DecodedImage DecodeImage(std::string_view bytes);
[[nodiscard]] SIZE ImageSize(const Gdiplus::Bitmap& image);
// A copy drawn at `size`: a thumbnail holds its own few pixels, not the whole picture's.
[[nodiscard]] DecodedImage ScaleImage(Gdiplus::Bitmap& image, SIZE size);
