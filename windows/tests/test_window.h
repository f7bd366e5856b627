#pragma once
// A real top-level window to build forms into, wired as the program's windows are: it paints its
// background in WM_ERASEBKGND, lets HandleFormMessage colour and draw the controls, and keeps the
// WM_COMMANDs and picture-box mouse reports it receives.
#include <windows.h>

#include <functional>
#include <vector>

#include "toolkit/handles.h"

struct ReceivedCommand {
    int id = 0;
    int code = 0;
    bool operator==(const ReceivedCommand&) const = default;
};

class TestWindow {
public:
    // Shown on screen, so what it draws can be read back and clicked.
    TestWindow();
    [[nodiscard]] HWND Handle() const { return window_.Get(); }
    [[nodiscard]] const std::vector<ReceivedCommand>& Commands() const { return commands_; }
    // kFormMouseMessage: the control id, and the mouse message as the code.
    [[nodiscard]] const std::vector<ReceivedCommand>& MouseReports() const { return mouseReports_; }

    // The background's colour at a point of the client area: a checkerboard, so a shifted copy
    // shows.
    static COLORREF BackgroundAt(int x, int y);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    WindowHandle window_;
    std::vector<ReceivedCommand> commands_;
    std::vector<ReceivedCommand> mouseReports_;
};

// Repaints `window` and its children now.
void PaintNow(HWND window);
// The colour shown at a point of a window's client area.
[[nodiscard]] COLORREF PixelAt(HWND window, int x, int y);
// True when some pixel of the window's client area passes `test`.
[[nodiscard]] bool AnyPixel(HWND window, const std::function<bool(COLORREF)>& test);

// A control's window rectangle in its container's client coordinates.
[[nodiscard]] RECT RectIn(HWND control, HWND container);
