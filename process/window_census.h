#pragma once
// One look at every top-level window, shared by the monitors whose ticks come together. Under Wine
// every fact read of another program's window is a trip to the window server, so a look reads a
// window's class and process only the first time it sees the window (neither ever changes), and
// titles only when asked for.
#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/code_page_text.h"

struct CensusWindow {
    HWND window = nullptr;
    DWORD processId = 0;
    std::wstring className;
    std::wstring title;  // empty unless the look read titles
};

class WindowCensus {
public:
    // Looks again at every top-level window, in Z order, without their titles.
    void Take();
    // Reads every window's title, unless this look has read them already.
    void ReadTitles();
    [[nodiscard]] const std::vector<CensusWindow>& Windows() const { return windows_; }
    [[nodiscard]] bool HasTitles() const { return hasTitles_; }
    [[nodiscard]] ULONGLONG TakenAt() const { return takenAt_; }

private:
    struct Fixed {
        DWORD processId;
        std::wstring className;
    };
    std::vector<CensusWindow> windows_;
    std::unordered_map<HWND, Fixed> known_;
    bool hasTitles_ = false;
    ULONGLONG takenAt_ = 0;
};

enum class CensusReader { Popup, WebPage };

// The census of this program, taken again unless the other reader took it within the same burst
// of timer messages: the popup and web-page timers come due together every second.
WindowCensus& RecentWindowCensus(CensusReader reader);

// A window's class and title as a look reads them: neither waits on the window.
std::wstring ClassNameOf(HWND window);
std::wstring TitleOf(HWND window);

// Folded the way FindWindowA compares titles and classes, whatever way the system folds them.
std::wstring FoldedCase(std::wstring text);
