#pragma once
// The settings file's first-run template, and starting with Windows.
#include <string>

// The first run's settings file, byte for byte.
bool WriteSettingsTemplate(const std::string& path);

// Start with Windows: the Run value "Pelvane" = the quoted path of this program, then " /S"; or
// no value.
bool ApplyAutostart(bool on);
std::string AutostartCommand();

// Task Manager's start-up list keeps the user's choice beside the Run value, under
// Explorer\StartupApproved\Run: a binary value "Pelvane" whose first byte is odd when the user
// disabled the entry there.
[[nodiscard]] bool AutostartDisabledByUser();
// Start-up and exit: the Run value follows the settings file's switch, unless the user disabled the
// entry in Task Manager; then the value is left as it is, and the list keeps showing it disabled.
void FollowAutostartSwitch(bool on);
// Forgets the choice made in Task Manager, for one made in the settings center.
[[nodiscard]] bool ClearAutostartDisabledMark();
