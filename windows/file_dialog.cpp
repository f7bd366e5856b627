/*
 * Runs the system open or save dialog over a MAX_PATH ANSI buffer that starts with the offered
 * name, and returns the path chosen.
 */
#include "windows/file_dialog.h"

#include <commdlg.h>

std::optional<std::string> RunFileDialog(const FileDialogSpec& spec) {
    char file[MAX_PATH] = {};
    // copy leaves room for the terminator, which the zeroed buffer already holds; a longer name is
    // cut to MAX_PATH - 1 bytes.
    spec.name.copy(file, sizeof file - 1);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = spec.owner;
    dialog.lpstrFilter = spec.filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrInitialDir = spec.folder.empty() ? nullptr : spec.folder.c_str();
    dialog.lpstrDefExt = spec.defaultExtension;
    // The run folder is found from the program's own path, but other code may open relative paths.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (spec.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = spec.save ? ::GetSaveFileNameA(&dialog) : ::GetOpenFileNameA(&dialog);
    // Cancel, or an error such as a path too long for the buffer, gives no path.
    if (!chosen || file[0] == '\0') return std::nullopt;
    return std::string(file);
}
