#include "app/settings.h"

#include <windows.h>

#include "app/run_folder.h"
#include "app/settings_template.h"
#include "toolkit/files.h"
#include "toolkit/handles.h"

namespace {
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kAutostartValue[] = "Pelvane";
}  // namespace

std::string SettingsPath() { return RunPath("\\config\\config.ini"); }

std::string ReadIniText(const std::string& path, const char* section, const char* key) {
    // Values are short; the largest the program stores is a locked home-page address.
    char buffer[4096] = {};
    ::GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, path.c_str());
    return buffer;
}

bool WriteIniText(const std::string& path, const char* section, const char* key, const std::string& value) {
    return ::WritePrivateProfileStringA(section, key, value.c_str(), path.c_str()) != 0;
}

std::string ReadSetting(const char* section, const char* key) { return ReadIniText(SettingsPath(), section, key); }

bool WriteSetting(const char* section, const char* key, const std::string& value) {
    return WriteIniText(SettingsPath(), section, key, value);
}

bool IsSettingOn(const char* section, const char* key) { return ReadSetting(section, key) == "1"; }

bool WriteSettingsTemplate(const std::string& path) {
    return WriteWholeFile(path, std::string(SettingsTemplate()));
}

std::string AutostartCommand() { return RunFolder() + "\\" + ExeFileName() + " /S"; }

bool ApplyAutostart(bool on) {
    HKEY raw = nullptr;
    if (on) {
        if (::RegCreateKeyA(HKEY_CURRENT_USER, kRunKey, &raw) != ERROR_SUCCESS) return false;
    } else if (::RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS) {
        return true;  // no Run key, so no value either
    }
    RegKeyHandle key(raw);
    if (!on) {
        const LONG result = ::RegDeleteValueA(key.Get(), kAutostartValue);
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    const std::string command = AutostartCommand();
    return ::RegSetValueExA(key.Get(), kAutostartValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                            static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
}
