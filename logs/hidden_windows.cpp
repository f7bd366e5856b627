/*
 * Remembers, per log record, the windows a rule hid, and shows them again on request. A window is
 * known by its handle together with its process id and class name, because a handle can be given
 * to another window later. ShowHiddenWindows moves each window still the same to the set shown
 * again and forgets the record. WasShownAgain looks a window up in that set.
 */
#include "logs/hidden_windows.h"

#include <map>

namespace {
// Both maps are function-local statics, made on first use.
std::map<int, std::vector<HiddenWindow>>& Remembered() {
    static std::map<int, std::vector<HiddenWindow>> windows;
    return windows;
}

std::map<HWND, HiddenWindow>& ShownAgain() {
    static std::map<HWND, HiddenWindow> windows;
    return windows;
}

std::string ClassOf(HWND window) {
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

bool StillTheSame(const HiddenWindow& hidden) {
    if (!::IsWindow(hidden.window)) return false;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hidden.window, &processId);
    return processId == hidden.processId && ClassOf(hidden.window) == hidden.className;
}
}  // namespace

HiddenWindow HiddenWindowOf(HWND window) {
    HiddenWindow hidden{window, 0, ClassOf(window)};
    ::GetWindowThreadProcessId(window, &hidden.processId);
    return hidden;
}

void RememberHiddenWindows(int record, std::vector<HiddenWindow> windows) {
    // Record numbers below 1 and empty lists are ignored; a record remembered again replaces its
    // earlier list.
    if (record > 0 && !windows.empty()) Remembered()[record] = std::move(windows);
}

void ForgetHiddenWindows() { Remembered().clear(); }

bool WasShownAgain(HWND window) {
    const auto found = ShownAgain().find(window);
    if (found == ShownAgain().end()) return false;
    // A handle the system gave to another window since is not the window the user chose.
    if (StillTheSame(found->second)) return true;
    ShownAgain().erase(found);
    return false;
}

bool CanShowHiddenWindows(int record) {
    const auto found = Remembered().find(record);
    if (found == Remembered().end()) return false;
    for (const HiddenWindow& hidden : found->second) {
        // The offer holds only while at least one window is still the same and still hidden.
        if (StillTheSame(hidden) && !::IsWindowVisible(hidden.window)) return true;
    }
    return false;
}

int ShowHiddenWindows(int record) {
    const auto found = Remembered().find(record);
    if (found == Remembered().end()) return 0;
    int shown = 0;
    for (const HiddenWindow& hidden : found->second) {
        // A window that is gone or no longer the same is skipped. One that is already visible is
        // still counted.
        if (!StillTheSame(hidden)) continue;
        ::ShowWindow(hidden.window, SW_SHOWNA);
        ShownAgain()[hidden.window] = hidden;
        ++shown;
    }
    // Shown once: from now on the window is the user's again.
    Remembered().erase(found);
    return shown;
}
