#pragma once
// PNG files of any size made in memory, without an image library: every pixel transparent black, so
// the pixel data is all zeros and compresses to a few bytes per row. A 9000 x 9000 picture is a
// file of about 2 MB that a decoder would spend 324 MB on.
#include <cstdint>
#include <string>

std::string TransparentPng(std::uint32_t width, std::uint32_t height);
