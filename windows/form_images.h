#pragma once
// Built-in pictures decoded once per control and drawn with their alpha channel.
#include <windows.h>

#include <string_view>

#include "toolkit/decoded_image.h"

using WindowImage = DecodedImage;

// Empty when the name is unknown or GDI+ is not running.
[[nodiscard]] WindowImage LoadWindowImage(std::string_view name);
// Scales the picture to `where` when the sizes differ.
void DrawWindowImage(HDC dc, Gdiplus::Bitmap& image, const RECT& where);
