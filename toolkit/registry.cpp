/*
 * Reads and writes string values under HKEY_CURRENT_USER with the ANSI registry calls. Each read
 * first asks for the size, then reads into a buffer of that size, and retries if the value grew in
 * between.
 */
#include "toolkit/registry.h"

namespace {
// Another program may be rewriting the value while it is read; give up after a few rounds.
constexpr int kReadAttempts = 3;

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }
}  // namespace

RegKeyHandle OpenUserKey(const char* subKey, REGSAM access) {
    HKEY raw = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, access, &raw) != ERROR_SUCCESS) return RegKeyHandle();
    return RegKeyHandle(raw);
}

std::optional<std::string> ReadRegistryValue(HKEY key, const char* name) {
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        // Values that are absent or not strings end the read at once, without retrying.
        if (::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || !IsText(type)) {
            return std::nullopt;
        }
        std::string bytes(size, '\0');
        const LONG result = ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
        // ERROR_MORE_DATA means the value grew after it was sized; the next round re-sizes it.
        // Three such rounds give nothing.
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS || !IsText(type)) return std::nullopt;
        bytes.resize(size);
        // The text is cut at the first NUL, so a stored "abc\0" reads as "abc", and a value stored
        // without a terminator is kept whole.
        return bytes.substr(0, bytes.find('\0'));
    }
    return std::nullopt;
}

bool WriteRegistryText(HKEY key, const char* name, const std::string& text) {
    // The size is text.size() + 1, so the terminating NUL is stored with the text.
    return ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

// A missing value and a value that is not a string both read as "".
std::string ReadRegistryText(HKEY key, const char* name) { return ReadRegistryValue(key, name).value_or(""); }
