#include "toolkit/window_dpi.h"
#include "toolkit/drawn_menus.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "toolkit/canvas.h"
#include "toolkit/colour.h"
#include "toolkit/menu_painter.h"

namespace {
constexpr char kMenuClass[] = "#32768";
constexpr char kPreviousProcedure[] = "menu_pro";
// Sent to a menu window when its highlighted item changes; not in the SDK headers.
constexpr UINT kMenuSelectItem = 0x01E5;

struct MenuWindow {
    HWND window = nullptr;
    bool layered = false;  // decided at the first show
    Canvas canvas;
};

struct MenuHook {
    HHOOK hook = nullptr;
    int users = 0;
    HMENU systemLook = nullptr;
    HMENU windowMenu = nullptr;  // a window's system menu the system opened (Alt+Space, say)
    std::map<HWND, std::unique_ptr<MenuWindow>> windows;
};

MenuHook& Hook() {
    static MenuHook hook;
    return hook;
}

WNDPROC PreviousProcedure(HWND window) {
    return reinterpret_cast<WNDPROC>(::GetPropA(window, kPreviousProcedure));
}

void Release(HWND window) {
    if (const WNDPROC previous = PreviousProcedure(window)) {
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    ::RemovePropA(window, kPreviousProcedure);
    Hook().windows.erase(window);
}

// Paints the menu's current state onto the layered window.
void Show(MenuWindow& menu) {
    const HMENU handle = reinterpret_cast<HMENU>(::SendMessageA(menu.window, MN_GETHMENU, 0, 0));
    RECT bounds{};
    ::GetWindowRect(menu.window, &bounds);
    const SIZE size{bounds.right - bounds.left, bounds.bottom - bounds.top};
    if (!handle || size.cx <= 0 || size.cy <= 0) return;
    if ((menu.canvas.Size().cx != size.cx || menu.canvas.Size().cy != size.cy) && !menu.canvas.Resize(size)) return;
    PaintMenu(menu.window, handle, menu.canvas);
    POINT source{0, 0};
    POINT at{bounds.left, bounds.top};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(menu.window, nullptr, &at, const_cast<SIZE*>(&size), menu.canvas.Dc(), &source, 0, &blend,
                          ULW_ALPHA);
}

void ShowAll() {
    for (auto& [window, menu] : Hook().windows) {
        if (menu->layered && ::IsWindowVisible(window)) Show(*menu);
    }
}

// At the first show: a menu that keeps the system look is let go; any other becomes layered, so
// that only what the toolkit paints reaches the screen.
bool Adopt(MenuWindow& menu) {
    const HMENU handle = reinterpret_cast<HMENU>(::SendMessageA(menu.window, MN_GETHMENU, 0, 0));
    if (!handle || handle == Hook().systemLook || handle == Hook().windowMenu) return false;
    ::SetWindowLongPtrA(menu.window, GWL_EXSTYLE, ::GetWindowLongPtrA(menu.window, GWL_EXSTYLE) | WS_EX_LAYERED);
    menu.layered = true;
    return true;
}

// The system measured the menu with its own font; the toolkit's may need more room. A wider menu
// moves left where it would leave the screen.
void Widen(HWND window, WINDOWPOS& position, int width) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    if (position.flags & SWP_NOSIZE) {
        position.flags &= ~SWP_NOSIZE;
        position.cx = bounds.right - bounds.left;
        position.cy = bounds.bottom - bounds.top;
    }
    if (position.flags & SWP_NOMOVE) {
        position.flags &= ~SWP_NOMOVE;
        position.x = bounds.left;
        position.y = bounds.top;
    }
    if (width <= position.cx) return;
    position.cx = width;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const POINT corner{position.x, position.y};
    if (::GetMonitorInfoA(::MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        position.x = std::min(position.x, static_cast<int>(monitor.rcWork.right) - width);
    }
}

LRESULT CALLBACK MenuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = PreviousProcedure(window);
    const auto found = Hook().windows.find(window);
    if (!previous || found == Hook().windows.end()) return ::DefWindowProcA(window, message, wParam, lParam);
    MenuWindow& menu = *found->second;
    switch (message) {
    case WM_WINDOWPOSCHANGING: {
        auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(position.flags & SWP_SHOWWINDOW) || menu.layered) break;
        if (!Adopt(menu)) {
            Release(window);
            return ::CallWindowProcA(previous, window, message, wParam, lParam);
        }
        const LRESULT result = ::CallWindowProcA(previous, window, message, wParam, lParam);
        const HMENU handle = reinterpret_cast<HMENU>(::SendMessageA(window, MN_GETHMENU, 0, 0));
        Widen(window, position, MenuWidthNeeded(handle, DpiOfWindow(window)));
        return result;
    }
    case WM_ERASEBKGND:
        if (menu.layered) return 1;
        break;
    case WM_PAINT:
        if (menu.layered) {
            ::ValidateRect(window, nullptr);
            Show(menu);
            return 0;
        }
        break;
    case WM_NCDESTROY: {
        Release(window);
        return ::CallWindowProcA(previous, window, message, wParam, lParam);
    }
    default:
        break;
    }
    const LRESULT result = ::CallWindowProcA(previous, window, message, wParam, lParam);
    // The selection moved, or the menu just appeared: paint it as it is now.
    const bool shown = message == WM_WINDOWPOSCHANGED &&
                       (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW);
    if (menu.layered && (shown || message == kMenuSelectItem || message == WM_KEYDOWN)) Show(menu);
    return result;
}

void Catch(HWND window) {
    char className[128] = {};
    ::GetClassNameA(window, className, sizeof className);
    if (std::string(className) != kMenuClass || PreviousProcedure(window)) return;
    auto menu = std::make_unique<MenuWindow>();
    menu->window = window;
    const auto previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (!::SetPropA(window, kPreviousProcedure, reinterpret_cast<HANDLE>(previous))) return;
    Hook().windows[window] = std::move(menu);
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuProcedure));
}

LRESULT CALLBACK HookProcedure(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call.message == WM_CREATE) {
            Catch(call.hwnd);
        } else if (call.message == WM_MENUSELECT) {
            // The highlight moved; the system has marked the new item already.
            ShowAll();
        } else if (call.message == WM_INITMENUPOPUP) {
            // Told before the menu shows: a system menu keeps the system's look however it was
            // opened.
            if (HIWORD(call.lParam)) Hook().windowMenu = reinterpret_cast<HMENU>(call.wParam);
        } else if (call.message == WM_EXITMENULOOP) {
            Hook().windowMenu = nullptr;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void InstallHook(MenuHook& hook) {
    hook.hook = ::SetWindowsHookExA(WH_CALLWNDPROC, HookProcedure, nullptr, ::GetCurrentThreadId());
}

void RemoveHook(MenuHook& hook) {
    if (hook.hook) ::UnhookWindowsHookEx(hook.hook);
    hook.hook = nullptr;
}
}  // namespace

void StartDrawingMenus() {
    MenuHook& hook = Hook();
    if (hook.users++ > 0) return;
    InstallHook(hook);
}

void StopDrawingMenus() {
    MenuHook& hook = Hook();
    if (hook.users == 0 || --hook.users > 0) return;
    RemoveHook(hook);
}

MenuHookPause::MenuHookPause() {
    MenuHook& hook = Hook();
    // Only the outermost pause lifts the hook, and only a hook of open menus is not lifted.
    if (!hook.hook || !hook.windows.empty()) return;
    RemoveHook(hook);
    lifted_ = true;
}

MenuHookPause::~MenuHookPause() {
    MenuHook& hook = Hook();
    if (lifted_ && hook.users > 0 && !hook.hook) InstallHook(hook);
}

SystemLookMenu::SystemLookMenu(HMENU menu) { Hook().systemLook = menu; }
SystemLookMenu::~SystemLookMenu() { Hook().systemLook = nullptr; }

bool IsDrawnMenu(HWND menuWindow) {
    const auto found = Hook().windows.find(menuWindow);
    return found != Hook().windows.end() && found->second->layered;
}
