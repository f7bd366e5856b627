#pragma once
// An off-screen 32-bit picture with a memory DC: where a framed window is composed before it is
// copied to the screen.
#include <windows.h>

#include <cstddef>

#include "toolkit/handles.h"

class Canvas {
public:
    Canvas() = default;
    ~Canvas() { Free(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Makes the canvas `size`, its pixels cleared; false, with no canvas left, when the memory
    // cannot be had.
    [[nodiscard]] bool Resize(SIZE size);
    [[nodiscard]] bool Valid() const { return dc_.Valid() && bitmap_.Valid(); }
    [[nodiscard]] HDC Dc() const { return dc_.Get(); }
    [[nodiscard]] SIZE Size() const { return size_; }
    // The pixels, top row first, 4 bytes each (blue, green, red, alpha).
    [[nodiscard]] void* Bits() const { return bits_; }
    [[nodiscard]] std::size_t Bytes() const;
    void Free();

private:

    MemoryDcHandle dc_;
    BitmapHandle bitmap_;
    HGDIOBJ original_ = nullptr;
    void* bits_ = nullptr;
    SIZE size_{};
};
