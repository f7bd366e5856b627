#pragma once
// The windows a pop-up rule hid, by the record that logged the hiding, so that the user can show
// one again. Kept for this run only: the log's fields hold the rule's texts, not the windows.
#include <windows.h>

#include <string>
#include <vector>

struct HiddenWindow {
    HWND window = nullptr;
    DWORD processId = 0;
    std::string className;
};

// The facts a later showing checks the window against.
HiddenWindow HiddenWindowOf(HWND window);

void RememberHiddenWindows(int record, std::vector<HiddenWindow> windows);
// The popup log was emptied: its record numbers start again.
void ForgetHiddenWindows();
// Whether a window the record hid is still there, still hidden and still the same window: its
// handle names a window of the same process and class.
[[nodiscard]] bool CanShowHiddenWindows(int record);
// Shows again every window of the record that is still the same window; a handle that is gone or
// now names another program's window is left alone. Returns how many were shown.
int ShowHiddenWindows(int record);
// Whether the user showed this window again: the rule that hid it leaves it alone from then on.
[[nodiscard]] bool WasShownAgain(HWND window);
