#include "process/window_census.h"

namespace {
// Timer messages that come due together are handled within this time of each other.
constexpr ULONGLONG kSameBurstMs = 50;
constexpr int kClassNameSize = 256;

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

std::wstring ClassNameOf(HWND window) {
    wchar_t name[kClassNameSize] = {};
    const int length = ::GetClassNameW(window, name, kClassNameSize);
    return std::wstring(name, static_cast<size_t>(length > 0 ? length : 0));
}

std::wstring TitleOf(HWND window) {
    std::wstring title(256, L'\0');
    for (;;) {
        const int length = ::InternalGetWindowText(window, title.data(), static_cast<int>(title.size()));
        if (length + 1 < static_cast<int>(title.size())) {
            title.resize(static_cast<size_t>(length > 0 ? length : 0));
            return title;
        }
        title.resize(title.size() * 2);
    }
}

void WindowCensus::Take() {
    // EnumDesktopWindows lists every window in one trip, where EnumWindows makes one a window.
    std::vector<HWND> handles;
    ::EnumDesktopWindows(nullptr, CollectWindow, reinterpret_cast<LPARAM>(&handles));
    std::unordered_map<HWND, Fixed> known;
    windows_.clear();
    windows_.reserve(handles.size());
    for (HWND window : handles) {
        auto seen = known_.find(window);
        Fixed fixed = seen != known_.end() ? std::move(seen->second) : Fixed{0, ClassNameOf(window)};
        if (seen == known_.end()) ::GetWindowThreadProcessId(window, &fixed.processId);
        CensusWindow& read = windows_.emplace_back();
        read.window = window;
        read.processId = fixed.processId;
        read.className = fixed.className;
        known.emplace(window, std::move(fixed));
    }
    known_ = std::move(known);
    hasTitles_ = false;
    takenAt_ = ::GetTickCount64();
}

void WindowCensus::ReadTitles() {
    if (hasTitles_) return;
    for (CensusWindow& window : windows_) window.title = TitleOf(window.window);
    hasTitles_ = true;
}

WindowCensus& RecentWindowCensus(CensusReader reader) {
    static WindowCensus census;
    static CensusReader lastReader = reader;
    const bool shared = reader != lastReader && ::GetTickCount64() - census.TakenAt() <= kSameBurstMs;
    if (!shared) census.Take();
    lastReader = reader;
    return census;
}

std::wstring FoldedCase(std::wstring text) {
    // FindWindowA ignores case the way the system's Unicode tables fold it (Wine lowers, Windows
    // raises); folding both ways, on both sides, keeps every text it would accept.
    const auto length = static_cast<DWORD>(text.size());
    ::CharUpperBuffW(text.data(), length);
    ::CharLowerBuffW(text.data(), length);
    return text;
}
