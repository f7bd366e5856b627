/*
 * Lists the running processes from a Toolhelp snapshot and ends one process by name. ListProcesses
 * walks the snapshot into ProcessInfo values. TerminateProcessByName first looks for a top-level
 * window with that exact title and takes its owner. If there is no such window, it walks a fresh
 * snapshot for a case-folded image name. It then opens the chosen process with only the terminate
 * right.
 */
#include "process/process_list.h"

#include <windows.h>

#include <tlhelp32.h>

#include <optional>

#include "toolkit/gbk_text.h"
#include "toolkit/handles.h"

namespace {

// Copies the entry's fields in the order ProcessInfo declares them; the image name comes from
// szExeFile.
ProcessInfo InfoOf(const PROCESSENTRY32& entry) {
    return {entry.th32ProcessID,       entry.szExeFile,       entry.th32ModuleID,
            entry.th32ParentProcessID, entry.pcPriClassBase, entry.cntThreads};
}

// Empty when no window has that title or its owning process id cannot be read.
std::optional<DWORD> OwnerOfWindowTitled(const std::string& name) {
    HWND window = ::FindWindowA(nullptr, name.c_str());
    DWORD owner = 0;
    if (!window || !::GetWindowThreadProcessId(window, &owner)) return std::nullopt;
    return owner;
}

// Each call takes its own snapshot through ListProcesses. With two "a.exe" processes, the id that
// comes first in snapshot order is returned.
std::optional<DWORD> FirstProcessNamed(const std::string& name) {
    const std::string wanted = ToLowerAscii(name);
    for (const ProcessInfo& process : ListProcesses()) {
        if (ToLowerAscii(process.imageName) == wanted) return process.processId;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ProcessInfo> ListProcesses() {
    std::vector<ProcessInfo> processes;
    FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return processes;
    PROCESSENTRY32 entry{};
    // Process32First fails unless dwSize is set to the structure's size first.
    entry.dwSize = sizeof entry;
    // Process32Next returns FALSE once the last entry has been read, which ends the loop.
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more; more = ::Process32Next(snapshot.Get(), &entry)) {
        processes.push_back(InfoOf(entry));
    }
    return processes;
}

bool TerminateProcessByName(const std::string& name) {
    if (name.empty()) return false;
    std::optional<DWORD> target = OwnerOfWindowTitled(name);
    // A window title match wins over an image name match, so a window titled "x.exe" decides the
    // target even while a process named "x.exe" also runs.
    if (!target) target = FirstProcessNamed(name);
    if (!target || *target == ::GetCurrentProcessId()) return false;
    // A process that cannot be opened, for example for lack of rights, gives false here instead of
    // an error.
    KernelHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, *target));
    return process && ::TerminateProcess(process.Get(), 0);
}
