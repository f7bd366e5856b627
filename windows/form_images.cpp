#include "windows/form_images.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include "windows/images/window_images.h"

namespace {
struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};
using StreamPointer = std::unique_ptr<IStream, StreamRelease>;
}  // namespace

void WindowImageDeleter::operator()(Gdiplus::Bitmap* bitmap) const { delete bitmap; }

WindowImage LoadWindowImage(std::string_view name) {
    const std::string_view bytes = WindowImageBytes(name);
    if (bytes.empty()) return {};
    const StreamPointer stream(
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    if (!stream) return {};
    // A bitmap made from a stream reads it lazily; the copy owns its pixels, so the stream can go.
    const std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.get()));
    if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return {};
    const auto width = static_cast<INT>(decoded->GetWidth());
    const auto height = static_cast<INT>(decoded->GetHeight());
    WindowImage copy(new Gdiplus::Bitmap(width, height, PixelFormat32bppPARGB));
    if (copy->GetLastStatus() != Gdiplus::Ok) return {};
    Gdiplus::Graphics graphics(copy.get());
    if (graphics.DrawImage(decoded.get(), 0, 0, width, height) != Gdiplus::Ok) return {};
    return copy;
}

void DrawWindowImage(HDC dc, Gdiplus::Bitmap& image, const RECT& where) {
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.DrawImage(&image, Gdiplus::Rect(where.left, where.top, where.right - where.left, where.bottom - where.top));
}
