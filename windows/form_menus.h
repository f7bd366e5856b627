#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/handles.h"
#include "windows/form_template.h"

struct MenuCommandItem {
    UINT id = 0;
    std::string caption;
};

// A popup menu for TrackPopupMenu with the items of `popup`, nested by level. Command ids are
// handed out from `nextId` upwards and listed in `commands`. Empty when a menu cannot be made.
[[nodiscard]] MenuHandle BuildPopupMenu(const MenuSpec& popup, UINT& nextId, std::vector<MenuCommandItem>& commands);
