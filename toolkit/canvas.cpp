/*
 * Builds the canvas as a top-down 32-bit DIB section selected into its own memory DC, and tears
 * both down in the reverse order.
 */
#include "toolkit/canvas.h"

bool Canvas::Resize(SIZE size) {
    // Freeing first means a failed or zero-sized request leaves no canvas behind rather than the
    // old one.
    Free();
    if (size.cx <= 0 || size.cy <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_.Reset(::CreateCompatibleDC(nullptr));
    bitmap_.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc_ || !bitmap_) {
        Free();
        return false;
    }
    // The DC's original bitmap is kept so Free can select it back before the DIB section is
    // deleted.
    original_ = ::SelectObject(dc_.Get(), bitmap_.Get());
    bits_ = bits;
    size_ = size;
    return true;
}

std::size_t Canvas::Bytes() const {
    // Widening to size_t before multiplying keeps a large canvas from overflowing int, e.g. 100 ×
    // 50 gives 20,000 bytes.
    return Valid() ? static_cast<std::size_t>(size_.cx) * static_cast<std::size_t>(size_.cy) * 4 : 0;
}

void Canvas::Free() {
    // The bitmap can only be deleted once it is out of the DC.
    if (dc_ && original_) ::SelectObject(dc_.Get(), original_);
    original_ = nullptr;
    bits_ = nullptr;
    bitmap_.Reset();
    dc_.Reset();
    size_ = {};
}
