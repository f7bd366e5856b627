#include "toolkit/ini_file.h"

#include <windows.h>

std::string ReadIniText(const std::string& path, const char* section, const char* key) {
    // Values are short; the largest the program stores is a locked home-page address.
    char buffer[4096] = {};
    ::GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, path.c_str());
    return buffer;
}

bool WriteIniText(const std::string& path, const char* section, const char* key, const std::string& value) {
    return ::WritePrivateProfileStringA(section, key, value.c_str(), path.c_str()) != 0;
}
