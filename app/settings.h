#pragma once
// The settings file's first-run template, and starting with Windows.
#include <string>

// The first run's settings file, byte for byte.
bool WriteSettingsTemplate(const std::string& path);

// Start with Windows: the Run value "Pelvane" = the quoted path of this program, then " /S"; or
// no value.
bool ApplyAutostart(bool on);
std::string AutostartCommand();
