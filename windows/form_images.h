#pragma once
// Built-in pictures decoded once per control and drawn with their alpha channel.
#include <windows.h>

#include <memory>
#include <string_view>

namespace Gdiplus {
class Bitmap;
}

struct WindowImageDeleter {
    void operator()(Gdiplus::Bitmap* bitmap) const;
};
using WindowImage = std::unique_ptr<Gdiplus::Bitmap, WindowImageDeleter>;

// Empty when the name is unknown or GDI+ is not running.
[[nodiscard]] WindowImage LoadWindowImage(std::string_view name);
// Scales the picture to `where` when the sizes differ.
void DrawWindowImage(HDC dc, Gdiplus::Bitmap& image, const RECT& where);
