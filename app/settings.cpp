#include "app/settings.h"

#include <windows.h>

#include "app/settings_template.h"
#include "toolkit/files.h"
#include "toolkit/handles.h"
#include "toolkit/run_folder.h"

namespace {
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kApprovedKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr char kAutostartValue[] = "Pelvane";
}  // namespace

bool WriteSettingsTemplate(const std::string& path) {
    return WriteWholeFile(path, std::string(SettingsTemplate()));
}

// Quoted, or a run folder with a space ("C:\Program Files\...") would split the path into
// arguments and the autostarted copy would not see its "/S".
std::string AutostartCommand() {
    std::string command = "\"";
    command.append(RunFolder()).append("\\").append(ExeFileName()).append("\" /S");
    return command;
}

bool ApplyAutostart(bool on) {
    HKEY raw = nullptr;
    if (on) {
        if (::RegCreateKeyA(HKEY_CURRENT_USER, kRunKey, &raw) != ERROR_SUCCESS) return false;
    } else if (::RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS) {
        return true;  // no Run key, so no value either
    }
    RegKeyHandle key(raw);
    if (!on) {
        // By name, so the unquoted value of older versions goes too.
        const LONG result = ::RegDeleteValueA(key.Get(), kAutostartValue);
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    const std::string command = AutostartCommand();
    return ::RegSetValueExA(key.Get(), kAutostartValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                            static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
}

bool AutostartDisabledByUser() {
    BYTE mark[64] = {};
    DWORD size = sizeof mark;
    if (::RegGetValueA(HKEY_CURRENT_USER, kApprovedKey, kAutostartValue, RRF_RT_REG_BINARY, nullptr, mark, &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    return size > 0 && (mark[0] & 1) != 0;
}

void FollowAutostartSwitch(bool on) {
    if (!AutostartDisabledByUser()) (void)ApplyAutostart(on);
}

bool ClearAutostartDisabledMark() {
    HKEY raw = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kApprovedKey, 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS) return true;
    const RegKeyHandle key(raw);
    const LONG result = ::RegDeleteValueA(key.Get(), kAutostartValue);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}
