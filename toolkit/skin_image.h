#pragma once
// The skin: an image file drawn as the background of a window.
#include <windows.h>

#include <string>

#include "toolkit/handles.h"

class SkinImage {
public:
    // Decodes PNG, JPEG or BMP bytes; an empty image when they are not an image GDI+ reads.
    [[nodiscard]] bool Load(const std::string& bytes);
    [[nodiscard]] bool Loaded() const { return bitmap_.Valid(); }
    // Paints the image from its top-left corner over `area`; the window colour fills what the
    // image does not cover.
    void Paint(HDC dc, const RECT& area) const;

private:
    BitmapHandle bitmap_;
    SIZE size_{};
};
