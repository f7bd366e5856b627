#pragma once
// Text values under HKEY_CURRENT_USER.
#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/handles.h"

// The key, or an empty handle when it cannot be opened with `access`.
RegKeyHandle OpenUserKey(const char* subKey, REGSAM access);

// The value's text, which may be stored without its terminator; nothing unless it is a string
// value (REG_SZ or REG_EXPAND_SZ, read as stored: nothing is expanded).
std::optional<std::string> ReadRegistryValue(HKEY key, const char* name);
// The same with "" for a missing value.
std::string ReadRegistryText(HKEY key, const char* name);

bool WriteRegistryText(HKEY key, const char* name, const std::string& text);
