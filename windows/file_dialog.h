#pragma once
// The system's open and save dialogs, as the program's windows use them.
#include <windows.h>

#include <optional>
#include <string>

struct FileDialogSpec {
    HWND owner = nullptr;
    bool save = false;                 // a save dialog asks before overwriting
    const char* filter = nullptr;      // pairs of strings, "(*.zqx)\0*.zqx\0"
    const char* defaultExtension = nullptr;
    std::string folder;                // empty: the dialog's own choice
    std::string name;                  // the name offered
};

// The chosen path, or nothing when the user cancels.
[[nodiscard]] std::optional<std::string> RunFileDialog(const FileDialogSpec& spec);
