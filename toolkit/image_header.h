#pragma once
// The pixel size an image file announces in its header, read without decoding a pixel: a picture
// too large to hold is refused before a decoder allocates it.
#include <cstdint>
#include <optional>
#include <string_view>

struct ImageSides {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Width and height of a PNG, JPEG, BMP or GIF image (for a GIF, the largest of its screen and of
// every frame's extent); nothing for any other bytes, or a header cut short or not consistent.
[[nodiscard]] std::optional<ImageSides> ImageSidesOf(std::string_view bytes);
