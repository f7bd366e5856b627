/*
 * Derives the executable's folder, its file name and paths under that folder, all from the module
 * path.
 */
#include "toolkit/run_folder.h"

#include <windows.h>

#include "toolkit/gbk_text.h"

namespace {
std::string ModulePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        // GetModuleFileNameA returns the buffer size when it truncates, so only a shorter length
        // proves the path is whole; otherwise the buffer doubles (260, then 520, and so on).
        const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
}  // namespace

std::string RunFolder() {
    const std::string path = ModulePath();
    const size_t slash = FindLastBackslash(path);
    // A path with no backslash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ExeFileName() { return FileNameOfPath(ModulePath()); }

std::string RunPath(const char* relative) { return RunFolder() + relative; }
