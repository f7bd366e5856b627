/*
 * Decodes image bytes through a memory stream into a GDI+ bitmap, keeps it as a GDI bitmap with
 * its size, and paints by blitting the part that overlaps the target area and filling the rest
 * with the window colour.
 */
#include "toolkit/skin_image.h"

#include <gdiplus.h>
#include <shlwapi.h>

#include <memory>

namespace {
// Releases the COM reference that SHCreateMemStream hands back.
struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};
}  // namespace

bool SkinImage::Load(const std::string& bytes) {
    // The old bitmap is dropped first, so a failed load leaves nothing loaded.
    bitmap_.Reset();
    if (bytes.empty()) return false;
    std::unique_ptr<IStream, StreamRelease> stream(
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    if (!stream) return false;
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromStream(stream.get()));
    if (!image || image->GetLastStatus() != Gdiplus::Ok) return false;
    HBITMAP raw = nullptr;
    // Transparent pixels are composited onto white in the GDI bitmap.
    if (image->GetHBITMAP(Gdiplus::Color(255, 255, 255), &raw) != Gdiplus::Ok) return false;
    bitmap_.Reset(raw);
    size_ = {static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
    return true;
}

void SkinImage::Paint(HDC dc, const RECT& area) const {
    // The image sits at the origin, so "covered" is the part of the area the image actually
    // reaches.
    const RECT imageArea{0, 0, size_.cx, size_.cy};
    RECT covered{};
    if (!bitmap_ || !::IntersectRect(&covered, &area, &imageArea)) {
        ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    // The whole area is filled only when the image falls short of it; the blit then paints the
    // covered part over that fill.
    if (!::EqualRect(&covered, &area)) ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_WINDOW));
    MemoryDcHandle source(::CreateCompatibleDC(dc));
    if (!source) return;
    SelectedObject selected(source.Get(), bitmap_.Get());
    ::BitBlt(dc, covered.left, covered.top, covered.right - covered.left, covered.bottom - covered.top, source.Get(),
             covered.left, covered.top, SRCCOPY);
}
