#pragma once
// The running processes, and ending one of them by name.
#include <cstdint>
#include <string>
#include <vector>

struct ProcessInfo {
    uint32_t processId;
    std::string imageName;  // file name without folder, e.g. "explorer.exe"
    uint32_t moduleId;
    uint32_t parentProcessId;
    int32_t basePriority;
    uint32_t threadCount;
};

// Every process of a system snapshot, in snapshot order; empty when no snapshot can be walked.
std::vector<ProcessInfo> ListProcesses();

// Ends at most one process: the owner of a top-level window titled exactly `name` if there is one,
// otherwise the first process in snapshot order whose image name is `name` ignoring ASCII case.
// False for an empty name, when nothing matches, or when the process cannot be ended. Never ends
// this program itself, whatever a rule names.
[[nodiscard]] bool TerminateProcessByName(const std::string& name);
