#pragma once
// The layouts and the toolkit give every size for 96 DPI (100 %). A window on a monitor of another
// scale gets each figure multiplied by its DPI over 96 and rounded once, here, so that the tables
// stay the one source of the sizes. No <windows.h>: it builds natively too.

inline constexpr int kBaseDpi = 96;

// `value` × `dpi` / 96 to the nearest pixel, halves away from zero (the way MulDiv rounds). An
// unknown DPI (0 or less) leaves the value as it is.
[[nodiscard]] constexpr int ScaleToDpi(int value, int dpi) {
    if (dpi <= 0 || dpi == kBaseDpi) return value;
    const long long product = static_cast<long long>(value) * dpi;
    const long long half = kBaseDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kBaseDpi : -((-product + half) / kBaseDpi));
}
