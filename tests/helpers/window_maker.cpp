// Makes top-level windows for the tests to find, close, hide and end, then pumps their messages.
//
//   window_maker.exe [--ready EVENT] [--stay] [--hang]
//                    [--window [--class C] [--title T] [--size WxH] [--refuse] [--close-delay MS] [--hidden]
//                              [--count N]]...
//
// Each --window starts a window; the options after it describe it. Size is the client size. With
// --count N it makes N such windows and "{n}" in the title becomes 1..N. A class that already
// exists (such as the dialog class "#32770") is used as it is, its windows subclassed.
// --ready signals the named event once every window exists. --refuse: the window answers WM_CLOSE
// with 1 and stays. --close-delay: the window takes that long over WM_CLOSE before it answers
// (and is destroyed, unless it refuses). --hang: the program stops pumping messages once its windows are up. The
// program ends when its last window is destroyed, unless --stay keeps it running.
// Copy the exe to another name to get a process of that image name.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "toolkit/handles.h"

namespace {

struct WindowSpec {
    std::string className = "PelvaneTestWindow";
    std::string title;
    int width = 200;
    int height = 100;
    bool refuse = false;
    DWORD closeDelayMs = 0;
    bool hidden = false;
    int count = 1;
};

struct Options {
    std::vector<WindowSpec> windows;
    std::string readyEvent;
    bool stay = false;
    bool hang = false;
};

struct LiveWindow {
    WNDPROC baseProc;  // the class's own procedure, or null for DefWindowProcA
    bool refuse;
    DWORD closeDelayMs;
};

std::map<HWND, LiveWindow> g_windows;
bool g_stay = false;

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // no thick frame: any client size is allowed

LRESULT CALLBACK HelperWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = g_windows.find(hwnd);
    const WNDPROC base = found == g_windows.end() ? nullptr : found->second.baseProc;
    if (message == WM_CLOSE && found != g_windows.end()) {
        if (found->second.closeDelayMs) ::Sleep(found->second.closeDelayMs);
        if (found->second.refuse) return 1;
        ::DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_NCDESTROY && found != g_windows.end()) {
        g_windows.erase(found);
        if (g_windows.empty() && !g_stay) ::PostQuitMessage(0);
    }
    return base ? ::CallWindowProcA(base, hwnd, message, wParam, lParam)
                : ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// True when the class is ours: registered here with our procedure.
bool RegisterIfNew(const std::string& className) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(nullptr, className.c_str(), &existing)) return false;
    if (::GetClassInfoExA(::GetModuleHandleA(nullptr), className.c_str(), &existing)) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HelperWindowProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className.c_str();
    return ::RegisterClassExA(&wc) != 0;
}

std::string NumberedTitle(const std::string& title, int number) {
    std::string out = title;
    for (size_t at = out.find("{n}"); at != std::string::npos; at = out.find("{n}", at)) {
        const std::string digits = std::to_string(number);
        out.replace(at, 3, digits);
        at += digits.size();
    }
    return out;
}

void SetClientSize(HWND hwnd, int width, int height) {
    // Frames differ between systems; correct by what GetClientRect reports.
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT client{}, outer{};
        ::GetClientRect(hwnd, &client);
        if (client.right == width && client.bottom == height) return;
        ::GetWindowRect(hwnd, &outer);
        ::SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                       outer.bottom - outer.top + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool MakeWindow(const WindowSpec& spec, int number, int index) {
    const bool ours = RegisterIfNew(spec.className);
    RECT frame{0, 0, spec.width, spec.height};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const std::string title = NumberedTitle(spec.title, number);
    HWND hwnd = ::CreateWindowExA(0, spec.className.c_str(), title.c_str(), kStyle, 10 + index % 40 * 20,
                                  10 + index % 30 * 20, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!hwnd) return false;
    WNDPROC base = nullptr;
    if (!ours) {
        base = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HelperWindowProc)));
    }
    g_windows[hwnd] = {base, spec.refuse, spec.closeDelayMs};
    // Lets a test tell apart windows of the same class and title.
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, index + 1);
    SetClientSize(hwnd, spec.width, spec.height);
    if (!spec.hidden) ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return true;
}

bool ParseSize(const char* text, WindowSpec& spec) {
    return std::sscanf(text, "%dx%d", &spec.width, &spec.height) == 2 && spec.width >= 0 && spec.height >= 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        WindowSpec* spec = options.windows.empty() ? nullptr : &options.windows.back();
        if (arg == "--window") {
            options.windows.emplace_back();
        } else if (arg == "--stay") {
            options.stay = true;
        } else if (arg == "--hang") {
            options.hang = true;
        } else if (arg == "--ready" && hasValue) {
            options.readyEvent = argv[++i];
        } else if (!spec) {
            return false;
        } else if (arg == "--class" && hasValue) {
            spec->className = argv[++i];
        } else if (arg == "--title" && hasValue) {
            spec->title = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], *spec)) return false;
        } else if (arg == "--count" && hasValue) {
            spec->count = std::atoi(argv[++i]);
        } else if (arg == "--close-delay" && hasValue) {
            spec->closeDelayMs = static_cast<DWORD>(std::atoi(argv[++i]));
        } else if (arg == "--refuse") {
            spec->refuse = true;
        } else if (arg == "--hidden") {
            spec->hidden = true;
        } else {
            return false;
        }
    }
    return true;
}

// Showing a window makes work that arrives later (under Wine, the X server's answers, which may
// restack the windows); handle it before telling a test that the windows are ready to look at.
void SettleWindows() {
    constexpr DWORD kQuietMs = 50;
    MSG message;
    do {
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    } while (::MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, QS_ALLINPUT) != WAIT_TIMEOUT);
}

void SignalReady(const std::string& name) {
    if (name.empty()) return;
    KernelHandle event(::OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str()));
    if (event) ::SetEvent(event.Get());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "window_maker: bad arguments\n");
        return 2;
    }
    g_stay = options.stay;
    int index = 0;
    for (const WindowSpec& spec : options.windows) {
        for (int number = 1; number <= spec.count; ++number) {
            if (!MakeWindow(spec, number, index++)) return 3;
        }
    }
    SettleWindows();
    SignalReady(options.readyEvent);
    if (options.hang) ::Sleep(INFINITE);
    if (g_windows.empty() && !g_stay) return 0;
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
