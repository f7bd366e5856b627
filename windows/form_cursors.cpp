/*
 * Builds mouse cursors from built-in pictures. ReadPixels decodes a picture by name with GDI+,
 * redraws it at the target DPI unless that is the base one, and copies it into a top-down array of
 * straight ARGB pixels. MakeColourCursor puts those pixels into a 32-bit top-down DIB section and
 * adds a monochrome mask taken from alpha. MakeTwoColourCursor packs the AND and XOR masks into
 * one monochrome bitmap of twice the height and gives no colour bitmap. Both scale the hot spot as
 * the picture is scaled, and the bitmaps they make are deleted on return once the cursor exists.
 */
#include "windows/form_cursors.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "windows/form_images.h"

namespace {
// Straight (not premultiplied) 0xAARRGGBB pixels, rows top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    // Pixels are stored row after row, so (x, y) is at y * width + x.
    [[nodiscard]] std::uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
};

// The picture drawn again at `dpi`'s size.
std::unique_ptr<Gdiplus::Bitmap> ScaledPicture(Gdiplus::Bitmap& picture, int dpi) {
    const int width = ScaleToDpi(static_cast<int>(picture.GetWidth()), dpi);
    const int height = ScaleToDpi(static_cast<int>(picture.GetHeight()), dpi);
    auto scaled = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    if (scaled->GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Graphics graphics(scaled.get());
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    // Half-pixel offset makes the filter sample pixel centres, so the scaled picture is not
    // shifted by half a pixel.
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.DrawImage(&picture, Gdiplus::Rect(0, 0, width, height));
    return scaled;
}

bool ReadPixels(std::string_view image, int dpi, Pixels& out) {
    const WindowImage decoded = LoadWindowImage(image);
    if (!decoded) return false;
    // At the base DPI the decoded bitmap is read directly, with no second drawing.
    std::unique_ptr<Gdiplus::Bitmap> scaled = dpi == kBaseDpi ? nullptr : ScaledPicture(*decoded, dpi);
    Gdiplus::Bitmap* bitmap = scaled ? scaled.get() : decoded.get();
    out.width = static_cast<int>(bitmap->GetWidth());
    out.height = static_cast<int>(bitmap->GetHeight());
    Gdiplus::Rect all(0, 0, out.width, out.height);
    Gdiplus::BitmapData data{};
    // LockBits converts whatever format the bitmap has to 32-bit ARGB; the byte stride is divided
    // by 4 to step in pixels.
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return false;
    out.argb.resize(static_cast<size_t>(out.width * out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(data.Scan0) + y * data.Stride / 4;
        std::copy(row, row + out.width, out.argb.begin() + y * out.width);
    }
    bitmap->UnlockBits(&data);
    return true;
}

// Alpha below 128 counts as transparent: 0x7F is transparent and 0x80 is opaque.
bool Transparent(std::uint32_t pixel) { return (pixel >> 24) < 0x80; }

bool Light(std::uint32_t pixel) {
    const std::uint32_t red = pixel >> 16 & 0xff;
    const std::uint32_t green = pixel >> 8 & 0xff;
    const std::uint32_t blue = pixel & 0xff;
    // The weighted sum is compared with mid-grey: pure green gives 255 * 587 = 149685, at least
    // 128000, so it is light; pure red gives 76245, so it is dark.
    return red * 299 + green * 587 + blue * 114 >= 128 * 1000;
}

// A one-bit-per-pixel bitmap; each of its rows is padded to a whole number of 16-bit words.
class MonochromeBits {
public:
    // CreateBitmap needs each row padded to 16 bits: a width of 17 gives (17 + 15) / 16 * 2 = 4
    // bytes per row.
    MonochromeBits(int width, int height)
        : width_(width), height_(height), stride_((width + 15) / 16 * 2), bits_(static_cast<size_t>(stride_ * height)) {}

    // The leftmost pixel is the byte's high bit: x = 9 sets 0x40 in the row's second byte.
    void Set(int x, int y) { bits_[static_cast<size_t>(y * stride_ + x / 8)] |= static_cast<BYTE>(0x80 >> x % 8); }
    [[nodiscard]] BitmapHandle Make() const { return BitmapHandle(::CreateBitmap(width_, height_, 1, 1, bits_.data())); }

private:
    int width_;
    int height_;
    int stride_;
    std::vector<BYTE> bits_;
};

IconHandle MakeCursor(POINT hotSpot, HBITMAP mask, HBITMAP colour) {
    // FALSE in the first field makes a cursor rather than an icon.
    ICONINFO info{FALSE, static_cast<DWORD>(hotSpot.x), static_cast<DWORD>(hotSpot.y), mask, colour};
    return IconHandle(::CreateIconIndirect(&info));
}

POINT ScaledHotSpot(POINT hotSpot, int dpi) { return {ScaleToDpi(hotSpot.x, dpi), ScaleToDpi(hotSpot.y, dpi)}; }
}  // namespace

IconHandle MakeColourCursor(std::string_view image, POINT hotSpot, int dpi) {
    Pixels pixels;
    if (!ReadPixels(image, dpi, pixels)) return {};
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, matching the row order of Pixels.
    info.bmiHeader = {sizeof info.bmiHeader, pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const BitmapHandle colour(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour) return {};
    std::copy(pixels.argb.begin(), pixels.argb.end(), static_cast<std::uint32_t*>(bits));
    // Systems that ignore the alpha channel fall back on the mask.
    MonochromeBits transparentBits(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // A set mask bit keeps the screen under the cursor when the colour cursor falls back
            // on the mask.
            if (Transparent(pixels.At(x, y))) transparentBits.Set(x, y);
        }
    }
    const BitmapHandle mask = transparentBits.Make();
    return mask ? MakeCursor(ScaledHotSpot(hotSpot, dpi), mask.Get(), colour.Get()) : IconHandle();
}

IconHandle MakeTwoColourCursor(std::string_view image, POINT hotSpot, int dpi) {
    Pixels pixels;
    if (!ReadPixels(image, dpi, pixels)) return {};
    // The AND mask above the XOR mask: transparent is AND 1, XOR 0; black 0, 0; white 0, 1.
    MonochromeBits masks(pixels.width, pixels.height * 2);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t pixel = pixels.At(x, y);
            if (Transparent(pixel)) {
                masks.Set(x, y);
            } else if (Light(pixel)) {
                masks.Set(x, pixels.height + y);
            }
        }
    }
    const BitmapHandle mask = masks.Make();
    // With no colour bitmap the double-height mask alone describes the cursor.
    return mask ? MakeCursor(ScaledHotSpot(hotSpot, dpi), mask.Get(), nullptr) : IconHandle();
}
