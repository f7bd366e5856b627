#include "process/window_facts.h"

#include <tlhelp32.h>

#include "process/window_census.h"
#include "toolkit/handles.h"

namespace {
// A snapshot of a process that is still loading its modules may fail with ERROR_BAD_LENGTH; it
// succeeds when asked again.
constexpr int kSnapshotTries = 3;
// Longer than any class name Windows registers.
constexpr int kClassNameSize = 256;

FileHandle ModuleSnapshot(DWORD processId) {
    for (int attempt = 0; attempt < kSnapshotTries; ++attempt) {
        FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId));
        if (snapshot || ::GetLastError() != ERROR_BAD_LENGTH) return snapshot;
    }
    return {};
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

WindowFacts FactsOf(HWND window, unsigned facts) {
    WindowFacts read;
    read.window = window;
    if (facts & kWindowTitle) read.title = WindowTitle(window);
    if (facts & kWindowClass) {
        char name[kClassNameSize] = {};
        const int length = ::GetClassNameA(window, name, kClassNameSize);
        read.className.assign(name, static_cast<size_t>(length > 0 ? length : 0));
    }
    if (facts & kWindowVisible) read.visible = IsWindowShown(window);
    if (facts & kWindowClientSize) {
        RECT client{};
        ::GetClientRect(window, &client);
        read.clientSize = {client.right, client.bottom};
    }
    if (facts & kWindowProcess) ::GetWindowThreadProcessId(window, &read.processId);
    return read;
}
}  // namespace

std::vector<WindowFacts> ReadTopLevelWindows(unsigned facts) {
    // EnumWindows asks the server whether each window still exists (a round trip per window under
    // Wine); this lists the same windows, and invisible message-only ones, in one go.
    std::vector<HWND> windows;
    ::EnumDesktopWindows(nullptr, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<WindowFacts> read;
    read.reserve(windows.size());
    for (HWND window : windows) read.push_back(FactsOf(window, facts));
    return read;
}

std::string WindowTitle(HWND window) {
    // InternalGetWindowText reads the text FindWindowA compares, and never waits on the window.
    std::wstring title(256, L'\0');
    for (;;) {
        const int length = ::InternalGetWindowText(window, title.data(), static_cast<int>(title.size()));
        if (length + 1 < static_cast<int>(title.size())) {
            title.resize(static_cast<size_t>(length > 0 ? length : 0));
            return NarrowToGbk(title);
        }
        title.resize(title.size() * 2);
    }
}

bool IsWindowShown(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

bool IsOwnWindow(HWND window) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    return owner == ::GetCurrentProcessId();
}

std::string ExePathOfWindow(HWND window) {
    DWORD processId = 0;
    if (window) ::GetWindowThreadProcessId(window, &processId);
    // Process id 0 would snapshot this program itself.
    if (processId == 0) return {};
    const FileHandle snapshot = ModuleSnapshot(processId);
    if (!snapshot) return {};
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    if (!::Module32First(snapshot.Get(), &module)) return {};
    return module.szExePath;
}
