/*
 * Starts a helper program, waits for it to signal that it is ready, finds its windows and ends it,
 * and also makes and removes temporary folders. StartOnce creates a uniquely named event, passes
 * its name after --ready on the command line, and waits until either the event is set or the
 * process ends. Start retries this once and reports why each attempt failed. Window finds a window
 * by the process id and a GWLP_USERDATA tag. TempFolder takes the first free numbered name, and
 * RemoveTree deletes it depth first.
 */
#include "tests/helpers/helper_process.h"

#include <atomic>
#include <cstdio>

namespace {
// Bounds both the wait for a helper to become ready and the wait after TerminateProcess in Kill.
constexpr DWORD kReadyTimeoutMs = 15000;

struct WindowSearch {
    DWORD processId;
    LONG_PTR tag;
    HWND found;
};

BOOL CALLBACK MatchTaggedWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hwnd, &owner);
    // Returning TRUE keeps the enumeration going; FALSE stops it at the first window of the
    // process whose user data equals the tag.
    if (owner != search->processId || ::GetWindowLongPtrA(hwnd, GWLP_USERDATA) != search->tag) return TRUE;
    search->found = hwnd;
    return FALSE;
}

std::string UniqueEventName() {
    // The process id and an atomic counter keep names apart across test processes run at once and
    // across repeated starts in one process.
    static std::atomic<unsigned> counter{0};
    return "pelvane-helper-ready-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++);
}
}  // namespace

HelperProcess::~HelperProcess() { Kill(); }

bool HelperProcess::Start(const std::string& arguments, const std::string& exe) {
    // Now and then a process started under a loaded Wine ends before it runs a line of its own. A
    // helper that fails for a reason of its own fails the second time too; the exit codes show it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (StartOnce(arguments, exe)) return true;
        DWORD exitCode = 0;
        // Tells a helper that started and then exited (its exit code is printed) from one that
        // never started or is still running (the last error is printed).
        const bool ended = process_ && ::GetExitCodeProcess(process_.Get(), &exitCode) && exitCode != STILL_ACTIVE;
        std::fprintf(stderr, "helper %s %s did not come up: %s %lu\n", exe.c_str(), arguments.c_str(),
                     ended ? "ended with" : "error", ended ? exitCode : ::GetLastError());
        // Ends any helper left from the failed attempt before the retry, or before giving up.
        Kill();
    }
    return false;
}

bool HelperProcess::StartOnce(const std::string& arguments, const std::string& exe) {
    const std::string eventName = UniqueEventName();
    KernelHandle ready(::CreateEventA(nullptr, TRUE, FALSE, eventName.c_str()));
    if (!ready) return false;
    std::string commandLine = "\"" + exe + "\" --ready " + eventName + " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info)) {
        return false;
    }
    // Only the process handle is kept; the thread handle is closed when this goes out of scope.
    KernelHandle thread(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
    const HANDLE waits[] = {ready.Get(), process_.Get()};
    // The event is first in the array, so only a set event gives WAIT_OBJECT_0. A process that
    // ends first gives WAIT_OBJECT_0 + 1, and a timeout gives WAIT_TIMEOUT; both count as failure.
    return ::WaitForMultipleObjects(2, waits, FALSE, kReadyTimeoutMs) == WAIT_OBJECT_0;
}

bool HelperProcess::Running() const {
    return process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

bool HelperProcess::WaitForExit(DWORD timeoutMs) const {
    return !process_ || ::WaitForSingleObject(process_.Get(), timeoutMs) == WAIT_OBJECT_0;
}

void HelperProcess::Kill() {
    if (!Running()) return;
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), kReadyTimeoutMs);
}

HWND HelperProcess::Window(int index) const {
    // Tags start at 1, so window 0 is found by tag 1, and a window whose user data was never set
    // (0) matches no index.
    WindowSearch search{id_, index + 1, nullptr};
    ::EnumWindows(MatchTaggedWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string CopyWindowMaker(const std::string& folder, const std::string& name) {
    const std::string path = folder + "\\" + name;
    // FALSE lets the copy overwrite a file already at that path.
    return ::CopyFileA(kWindowMakerExe, path.c_str(), FALSE) ? path : std::string();
}

std::string ClientSizeOf(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return std::to_string(client.right) + "x" + std::to_string(client.bottom);
}

TempFolder::TempFolder(const std::string& prefix) {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    // Tries prefix-pid-0, prefix-pid-1 and so on until one is created; any error other than an
    // existing name leaves path_ empty, which the destructor skips.
    for (unsigned attempt = 0;; ++attempt) {
        const std::string path = std::string(temp) + prefix + "-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(attempt);
        if (::CreateDirectoryA(path.c_str(), nullptr)) {
            path_ = path;
            return;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return;
    }
}

TempFolder::~TempFolder() {
    if (!path_.empty()) RemoveTree(path_);
}

void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA entry;
    {
        // Scoped so that the find handle is closed before RemoveDirectoryA runs on the folder.
        FindHandle find(::FindFirstFileA((path + "\\*").c_str(), &entry));
        if (find) {
            do {
                const std::string name = entry.cFileName;
                if (name == "." || name == "..") continue;
                const std::string child = path + "\\" + name;
                // Subfolders are emptied recursively; files get normal attributes first, so that
                // read-only ones can be deleted.
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(child);
                } else {
                    ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                    ::DeleteFileA(child.c_str());
                }
            } while (::FindNextFileA(find.Get(), &entry));
        }
    }
    ::RemoveDirectoryA(path.c_str());
}
