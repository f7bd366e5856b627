#pragma once
#include <string_view>

// "\config\config.ini" as the first run writes it: GBK, CR LF, 346 bytes.
std::string_view SettingsTemplate();
