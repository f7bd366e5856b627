/*
 * Converts between the ANSI code page and UTF-16 with the two-pass Win32 calls: measure the output
 * length first, then fill a buffer of exactly that size.
 */
#include "toolkit/code_page_text.h"

#include <windows.h>

namespace {
bool Widen(std::string_view text, DWORD flags, std::wstring& wide) {
    const int size = static_cast<int>(text.size());
    // Empty input returns early because a zero-length conversion call reports failure.
    if (size == 0) {
        wide.clear();
        return true;
    }
    const int length = ::MultiByteToWideChar(CP_ACP, flags, text.data(), size, nullptr, 0);
    // With MB_ERR_INVALID_CHARS, a byte sequence the code page cannot map makes the measure return
    // 0 and lands here.
    if (length <= 0) return false;
    wide.assign(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, flags, text.data(), size, wide.data(), length);
    return true;
}
}  // namespace

bool WidenGbk(std::string_view text, std::wstring& wide) { return Widen(text, MB_ERR_INVALID_CHARS, wide); }

std::wstring WidenForDisplay(std::string_view text) {
    std::wstring wide;
    (void)Widen(text, 0, wide);
    return wide;
}

std::string NarrowToGbk(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    // A failed measure gives an empty result.
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}
