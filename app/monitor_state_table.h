#pragma once
// The state file "\config\config.zqx": one record with the monitors' switches and the locked
// home page.
#include <string>
#include <vector>

#include "store/table_store.h"

inline constexpr char kMonitorStateFile[] = "\\config\\config.zqx";

namespace state_field {
inline constexpr int kPopupOn = 1;
inline constexpr int kProcessOn = 2;
inline constexpr int kHomeOn = 3;
inline constexpr int kLockedPage = 4;
inline constexpr int kPageLocked = 5;
inline constexpr int kWebOn = 6;
}  // namespace state_field

std::vector<FieldSpec> MonitorStateFields();
// Creates the file with every switch off when it does not exist.
void CreateMonitorStateIfMissing(const std::string& path);
