#pragma once
// The toolkit's colours: a COLORREF (red in the low byte) and an alpha, turned into GDI+ ARGB.
#include <windows.h>

#include <cstdint>

inline constexpr int kDefaultAlpha = 254;

// An alpha of 255 is stored as 254, as everywhere in the toolkit.
constexpr std::uint32_t ToArgb(COLORREF colour, int alpha = kDefaultAlpha) {
    const auto a = static_cast<std::uint32_t>(alpha >= 255 ? 254 : (alpha < 0 ? 0 : alpha));
    const std::uint32_t r = colour & 0xFF;
    const std::uint32_t g = (colour >> 8) & 0xFF;
    const std::uint32_t b = (colour >> 16) & 0xFF;
    return a << 24 | r << 16 | g << 8 | b;
}
