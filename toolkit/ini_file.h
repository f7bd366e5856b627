#pragma once
// Reads and writes of one key of an INI file (GBK file, section and key names).
#include <string>

// A missing file or key reads as "".
std::string ReadIniText(const std::string& path, const char* section, const char* key);
bool WriteIniText(const std::string& path, const char* section, const char* key, const std::string& value);
