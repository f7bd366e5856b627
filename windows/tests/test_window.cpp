/*
 * Gives form tests a real, visible top-level window that paints a known checkerboard behind its
 * controls and records what the controls send back. The constructor starts GDI+ once per process,
 * registers the class, and passes `this` to CreateWindowExA. Proc saves that pointer at
 * WM_NCCREATE so that later messages reach Handle. Handle lets HandleFormMessage answer first,
 * then paints the background, logs WM_COMMAND, and logs kFormMouseMessage. The free helpers
 * repaint synchronously, sample client pixels, and map control rectangles, so a test can compare
 * what is on screen with BackgroundAt.
 */
#include "windows/tests/test_window.h"

#include "toolkit/gdiplus_session.h"
#include "windows/form_builder.h"

namespace {
constexpr char kClassName[] = "PelvaneFormTestWindow";
// Edge of one checkerboard square, in pixels.
constexpr int kCell = 10;
// The picture is built at this fixed size, and erases copy from it at the same client coordinates.
constexpr int kBackgroundWidth = 1024;
constexpr int kBackgroundHeight = 768;
constexpr int kLeft = 200;
constexpr int kTop = 100;

// Like the program's skin: a picture made once, copied to whatever part is asked for.
HDC BackgroundPicture() {
    // Function-local statics: the DC and bitmap are made on the first erase and kept until the
    // program exits.
    static const MemoryDcHandle dc(::CreateCompatibleDC(nullptr));
    static const BitmapHandle bitmap = [] {
        BITMAPINFO info{};
        // The negative height makes a top-down DIB, so row y starts at pixels[y *
        // kBackgroundWidth] as the loop assumes. 32 bits with BI_RGB stores each pixel as one
        // 0x00RRGGBB DWORD.
        info.bmiHeader = {sizeof info.bmiHeader, kBackgroundWidth, -kBackgroundHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        BitmapHandle made(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        auto* pixels = static_cast<DWORD*>(bits);
        for (int y = 0; y < kBackgroundHeight; ++y) {
            for (int x = 0; x < kBackgroundWidth; ++x) {
                const COLORREF c = TestWindow::BackgroundAt(x, y);
                // COLORREF holds 0x00BBGGRR, so the channels are reordered. For example, RGB(30,
                // 90, 160) is written as 0x001E5AA0.
                pixels[y * kBackgroundWidth + x] = GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
            }
        }
        return made;
    }();
    // Declared last, so at exit it is destroyed before the bitmap and DC it refers to.
    static const SelectedObject selected(dc.Get(), bitmap.Get());
    return dc.Get();
}

// Copies only the clip box from the same coordinates, so the erased pixel at (x, y) equals
// BackgroundAt(x, y).
void PaintBackground(HDC dc) {
    RECT box{};
    ::GetClipBox(dc, &box);
    ::BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, BackgroundPicture(), box.left, box.top,
             SRCCOPY);
}

bool RegisterTestClass(WNDPROC proc) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // An already registered class counts as success, so a second TestWindow in the same process
    // still gets its window.
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
}  // namespace

TestWindow::TestWindow() {
    // Image buttons draw with GDI+, as in the program, which starts it before its first window.
    static const GdiplusSession gdiplus;
    // On failure it returns without creating a window.
    if (!RegisterTestClass(&TestWindow::Proc)) return;
    // Topmost and clear of the top-left corner, where Wine puts its tray window: clicks and the
    // cursor must reach this window.
    window_.Reset(::CreateWindowExA(WS_EX_TOPMOST, kClassName, "", WS_POPUP | WS_CLIPCHILDREN, kLeft, kTop, 100, 100,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), this));
    ::ShowWindow(window_.Get(), SW_SHOWNOACTIVATE);
}

COLORREF TestWindow::BackgroundAt(int x, int y) {
    // The parity of the two cell indices picks the colour. At (15, 3), 1 + 0 is odd, giving blue;
    // at (15, 12), 1 + 1 is even, giving yellow. A one-cell shift swaps them.
    return (x / kCell + y / kCell) % 2 ? RGB(30, 90, 160) : RGB(230, 210, 120);
}

LRESULT CALLBACK TestWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent before WM_NCCREATE find no pointer and go to DefWindowProcA.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
    // Clearing at WM_NCDESTROY keeps any later message away from the object, while Handle still
    // sees this last one.
    if (message == WM_NCDESTROY) ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    return self->Handle(window, message, wParam, lParam);
}

LRESULT TestWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // When HandleFormMessage claims the message, its `result` is returned unchanged.
    if (HandleFormMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        // Nonzero tells Windows the background is erased.
        return 1;
    case WM_COMMAND:
        // LOWORD is the control id and HIWORD the notification code.
        commands_.push_back({LOWORD(wParam), HIWORD(wParam)});
        return 0;
    case kFormMouseMessage:
        mouseReports_.push_back({static_cast<int>(wParam), static_cast<int>(lParam)});
        return 0;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

// RDW_UPDATENOW paints before returning, so pixels read next show the new state.
void PaintNow(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

COLORREF PixelAt(HWND window, int x, int y) {
    const WindowDc dc(window);
    return ::GetPixel(dc.Get(), x, y);
}

// Scans row by row and stops at the first pixel `test` accepts. That costs up to width × height
// GetPixel calls.
bool AnyPixel(HWND window, const std::function<bool(COLORREF)>& test) {
    RECT client{};
    ::GetClientRect(window, &client);
    const WindowDc dc(window);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (test(::GetPixel(dc.Get(), x, y))) return true;
        }
    }
    return false;
}

// MapWindowPoints treats the RECT as two POINTs, its top-left and bottom-right corners.
RECT RectIn(HWND control, HWND container) {
    RECT bounds{};
    ::GetWindowRect(control, &bounds);
    ::MapWindowPoints(HWND_DESKTOP, container, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}
