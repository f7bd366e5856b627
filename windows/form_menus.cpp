/*
 * Builds a popup menu from a flat list of items with levels. MenuAssembler walks the list once
 * through one shared index: Append takes the items at a single level, and an item followed by a
 * deeper one becomes a submenu that a recursive Append fills at the next level. Each item that is
 * not a separator takes the next id from the caller's counter and is listed in commands, even if a
 * later step fails.
 */
#include "windows/form_menus.h"

namespace {
class MenuAssembler {
public:
    MenuAssembler(const MenuSpec& popup, UINT& nextId, std::vector<MenuCommandItem>& commands)
        : items_(popup.items), nextId_(nextId), commands_(commands) {}

    // Appends the items of `level` from the current one on, each deeper run as a submenu of the
    // item before it; stops at the first shallower item.
    [[nodiscard]] bool Append(HMENU menu, int level) {
        while (index_ < items_.size() && items_[index_].level == level) {
            const MenuItemSpec& item = items_[index_++];
            // With levels 0, 1, 1, 0, the first item opens a submenu holding the next two; the
            // recursion stops at the last item, which this loop then takes.
            const bool opensSubmenu = index_ < items_.size() && items_[index_].level > level;
            if (!(opensSubmenu ? AppendSubmenu(menu, item, level) : AppendItem(menu, item))) return false;
        }
        return true;
    }

private:
    bool AppendItem(HMENU menu, const MenuItemSpec& item) {
        if (item.caption == kMenuSeparator) return ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr) != FALSE;
        const UINT id = nextId_++;
        commands_.push_back({id, item.caption});
        return ::AppendMenuA(menu, MF_STRING, id, item.caption.c_str()) != FALSE;
    }

    bool AppendSubmenu(HMENU menu, const MenuItemSpec& item, int level) {
        MenuHandle submenu(::CreatePopupMenu());
        // On failure the submenu's handle destroys it along with anything already appended to it.
        if (!submenu || !Append(submenu.Get(), level + 1)) return false;
        if (!::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.Get()), item.caption.c_str())) return false;
        submenu.Release();  // now destroyed with `menu`
        return true;
    }

    const std::vector<MenuItemSpec>& items_;
    size_t index_ = 0;
    UINT& nextId_;
    std::vector<MenuCommandItem>& commands_;
};
}  // namespace

MenuHandle BuildPopupMenu(const MenuSpec& popup, UINT& nextId, std::vector<MenuCommandItem>& commands) {
    MenuHandle menu(::CreatePopupMenu());
    MenuAssembler assembler(popup, nextId, commands);
    // On failure the returned handle is empty, and the partly built menu is destroyed with its
    // handle.
    if (!menu || !assembler.Append(menu.Get(), 0)) return {};
    return menu;
}
