/*
 * Reaches the settings file beside the executable through the INI helpers, building its path anew
 * on every call.
 */
#include "toolkit/settings_file.h"

#include "toolkit/ini_file.h"
#include "toolkit/run_folder.h"

// RunPath appends this to the executable's folder, which has no trailing backslash.
std::string SettingsPath() { return RunPath("\\config\\config.ini"); }

std::string ReadSetting(const char* section, const char* key) { return ReadIniText(SettingsPath(), section, key); }

bool WriteSetting(const char* section, const char* key, const std::string& value) {
    return WriteIniText(SettingsPath(), section, key, value);
}

bool IsSettingOn(const char* section, const char* key) { return ReadSetting(section, key) == "1"; }
