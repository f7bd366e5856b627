/*
 * Finds a Wine process's Linux /proc status file through drive Z: and reads memory figures from
 * it. LinuxStatusOf matches a process by the file name it was started as and by this program's
 * WINEPREFIX in its environment. LinuxMemoryBytes then turns a named kB figure into bytes.
 */
#include "tests/helpers/linux_memory.h"

#include <cstdlib>
#include <cstring>

#include "toolkit/files.h"

std::string LinuxStatusOf(const std::string& exeName) {
    char prefix[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix) == 0) return {};
    // The trailing NUL makes the match end where the value ends in the NUL-separated environ, so a
    // longer prefix path does not match.
    const std::string prefixVariable = std::string("WINEPREFIX=") + prefix + '\0';
    WIN32_FIND_DATAA entry;
    const HANDLE find = ::FindFirstFileA("Z:\\proc\\*", &entry);
    if (find == INVALID_HANDLE_VALUE) return {};
    std::string found;
    do {
        // Only the numeric entries of /proc are processes.
        if (entry.cFileName[0] < '0' || entry.cFileName[0] > '9') continue;
        const std::string folder = std::string("Z:\\proc\\") + entry.cFileName + "\\";
        std::string commandLine;
        std::string environment;
        if (!ReadWholeFile(folder + "cmdline", commandLine) || !ReadWholeFile(folder + "environ", environment)) {
            continue;
        }
        // The program as it was started: its name alone, or a path ending in it (either separator).
        const std::string started = commandLine.substr(0, commandLine.find('\0'));
        const size_t nameAt = started.find_last_of("/\\");
        const std::string name = nameAt == std::string::npos ? started : started.substr(nameAt + 1);
        if (name == exeName && environment.find(prefixVariable) != std::string::npos) found = folder + "status";
    } while (found.empty() && ::FindNextFileA(find, &entry));
    ::FindClose(find);
    return found;
}

std::string LinuxStatusOfThisProcess() {
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, sizeof module);
    const char* name = std::strrchr(module, '\\');
    return LinuxStatusOf(name ? name + 1 : module);
}

SIZE_T LinuxMemoryBytes(const std::string& status, const char* figure) {
    std::string text;
    if (status.empty() || !ReadWholeFile(status, text)) return 0;
    const size_t at = text.find(std::string(figure) + ":");
    if (at == std::string::npos) return 0;
    // Status figures are in kB after whitespace, which strtoull skips: VmRSS: 2048 kB gives 2048 *
    // 1024 = 2097152 bytes.
    return static_cast<SIZE_T>(std::strtoull(text.c_str() + at + std::strlen(figure) + 1, nullptr, 10)) * 1024;
}
