#pragma once
// What the monitors know of top-level windows, read from the system's copies without sending the
// windows a message, so that a hung program cannot stall a tick.
#include <windows.h>

#include <string>
#include <vector>

struct WindowFacts {
    HWND window = nullptr;
    std::string title;      // GBK
    std::string className;  // GBK
    bool visible = false;   // WS_VISIBLE is set
    SIZE clientSize{};
    DWORD processId = 0;
};

// Which facts ReadTopLevelWindows reads besides the handle. Under Wine each costs a trip to the
// window server per window, so a tick asks only for what it uses.
enum WindowFact : unsigned {
    kWindowTitle = 1,
    kWindowClass = 2,
    kWindowVisible = 4,
    kWindowClientSize = 8,
    kWindowProcess = 16,
};

// Every top-level window in Z order, with the facts asked for.
std::vector<WindowFacts> ReadTopLevelWindows(unsigned facts);

// The title as the system keeps it, in GBK; "" when there is none.
std::string WindowTitle(HWND window);
[[nodiscard]] bool IsWindowShown(HWND window);
// Whether the window belongs to this program, which no monitor acts on.
[[nodiscard]] bool IsOwnWindow(HWND window);

// The full path of the executable whose process owns `window`: the first module of the process's
// module snapshot. "" when there is no window or no snapshot.
std::string ExePathOfWindow(HWND window);
