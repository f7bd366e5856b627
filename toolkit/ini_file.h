#pragma once
// Reads and writes of one key of an INI file (GBK file, section and key names). Reads see the file
// as it is now; a write replaces the whole file at once, so it is never seen half written.
#include <string>

// A missing file or key reads as "".
std::string ReadIniText(const std::string& path, const char* section, const char* key);
// Creates a missing file; false when the file could not be read or replaced (it is then unchanged).
bool WriteIniText(const std::string& path, const char* section, const char* key, const std::string& value);
