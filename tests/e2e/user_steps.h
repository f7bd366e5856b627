#pragma once
// Steps several end-to-end tests take the way a user does, with the program's own windows.
#include <windows.h>

#include <string>

#include "tests/e2e/pelvane_process.h"

// Opens the process editor from the main window, adds the rule through its boxes and closes it.
void AddProcessRuleInEditor(const PelvaneProcess& pelvane, HWND main, const char* program, const char* background,
                            const char* remark);
// Copies of window_maker named player.exe and updater.exe in `run`, and Pelvane started there with
// a process rule, added in the process editor, that ends updater.exe once player.exe has exited.
struct PlayerRuleRun {
    std::string player;
    std::string updater;
    HWND main = nullptr;
};
void StartWithPlayerRule(const TempFolder& run, PelvaneProcess& pelvane, PlayerRuleRun& out);
// Opens the lock window, picks the preset behind radio button `radio` ("单选框2" and so on) and
// locks it; returns once the home-page monitor runs.
void LockPresetHomePage(const PelvaneProcess& pelvane, HWND main, const char* radio);
