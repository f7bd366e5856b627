#include "windows/form_template.h"

#include <map>
#include <set>
#include <string_view>

namespace {
// What each name may contain: pages, group boxes and shapes hold controls, nothing else does.
using Containers = std::map<std::string_view, const ControlSpec*, std::less<>>;

bool CollectNames(const FormTemplate& form, Containers& containers) {
    std::set<std::string_view, std::less<>> names;
    for (const ControlSpec& control : form.controls) {
        if (control.name.empty() || !names.insert(control.name).second) return false;
        if (CanHoldControls(control.kind)) containers[control.name] = &control;
        for (const TabPage& page : control.pages) {
            if (page.name.empty() || !names.insert(page.name).second) return false;
            containers[page.name] = &control;
        }
    }
    return true;
}

// A group box inside a group box inside the first one would never get created.
bool ParentChainEnds(const ControlSpec& control, const Containers& containers) {
    const ControlSpec* current = &control;
    for (size_t steps = 0; steps <= containers.size(); ++steps) {
        if (current->parent.empty()) return true;
        const auto found = containers.find(current->parent);
        if (found == containers.end()) return false;
        current = found->second;
    }
    return false;
}

bool MenuLevelsStep(const MenuSpec& menu) {
    if (menu.name.empty()) return false;
    const MenuItemSpec* previous = nullptr;
    for (const MenuItemSpec& item : menu.items) {
        const int previousLevel = previous ? previous->level : -1;
        if (item.caption.empty() || item.level < 0 || item.level > previousLevel + 1) return false;
        // A deeper item opens a submenu under the one before it, which a separator cannot carry.
        if (item.level > previousLevel && previous && previous->caption == kMenuSeparator) return false;
        previous = &item;
    }
    return true;
}
}  // namespace

bool IsValidFormTemplate(const FormTemplate& form) {
    Containers containers;
    if (!CollectNames(form, containers)) return false;
    for (const ControlSpec& control : form.controls) {
        if (!ParentChainEnds(control, containers)) return false;
    }
    std::set<std::string_view, std::less<>> menuNames;
    for (const MenuSpec& menu : form.menus) {
        if (!MenuLevelsStep(menu) || !menuNames.insert(menu.name).second) return false;
    }
    return true;
}
