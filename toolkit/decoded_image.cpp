#include "toolkit/decoded_image.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include "toolkit/image_header.h"

namespace {
struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};
using StreamPointer = std::unique_ptr<IStream, StreamRelease>;
}  // namespace

void DecodedImageDeleter::operator()(Gdiplus::Bitmap* bitmap) const { delete bitmap; }

bool ImageSidesUsable(std::string_view bytes) {
    const std::optional<ImageSides> sides = ImageSidesOf(bytes);
    return sides && sides->width <= kMaxImageSide && sides->height <= kMaxImageSide;
}

DecodedImage DecodeImage(std::string_view bytes) {
    // The header first: a decoder would allocate whatever size the file claims, gigabytes for a
    // small file, before anything could refuse it.
    if (bytes.empty() || bytes.size() > kMaxImageFileBytes || !ImageSidesUsable(bytes)) return {};
    const StreamPointer stream(
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    if (!stream) return {};
    // A bitmap made from a stream reads it lazily; the copy owns its pixels, so the stream can go.
    const std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.get()));
    if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return {};
    const auto width = static_cast<INT>(decoded->GetWidth());
    const auto height = static_cast<INT>(decoded->GetHeight());
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return {};
    DecodedImage copy(new Gdiplus::Bitmap(width, height, PixelFormat32bppPARGB));
    if (copy->GetLastStatus() != Gdiplus::Ok) return {};
    Gdiplus::Graphics graphics(copy.get());
    if (graphics.DrawImage(decoded.get(), 0, 0, width, height) != Gdiplus::Ok) return {};
    return copy;
}

SIZE ImageSize(const Gdiplus::Bitmap& image) {
    auto& readable = const_cast<Gdiplus::Bitmap&>(image);  // GDI+ getters are not const
    return {static_cast<LONG>(readable.GetWidth()), static_cast<LONG>(readable.GetHeight())};
}

DecodedImage ScaleImage(Gdiplus::Bitmap& image, SIZE size) {
    if (size.cx <= 0 || size.cy <= 0) return {};
    DecodedImage copy(new Gdiplus::Bitmap(size.cx, size.cy, PixelFormat32bppPARGB));
    if (copy->GetLastStatus() != Gdiplus::Ok) return {};
    Gdiplus::Graphics graphics(copy.get());
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    if (graphics.DrawImage(&image, 0, 0, size.cx, size.cy) != Gdiplus::Ok) return {};
    return copy;
}
