#include "app/main_menus.h"

#include <shellapi.h>

#include <algorithm>

#include "app/about_window.h"
#include "app/app_constants.h"
#include "app/main_window.h"
#include "app/monitor_kinds.h"
#include "app/settings_window.h"
#include "toolkit/settings_file.h"
#include "windows/form_window.h"

namespace {
constexpr char kAlwaysOnTopItem[] = "主窗口总在最前面";

void OpenLink(const char* address) { ::ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL); }

// Items that show or open a window: while a modal window is open, they bring that one forward
// instead, so that nothing opens over it and the main window it disables is never shown.
bool ShowsAWindow(std::string_view caption) {
    if (caption == "显示软件" || caption == "设置中心" || caption == "关于") return true;
    return std::any_of(MonitorKinds().begin(), MonitorKinds().end(),
                       [caption](const MonitorKind& kind) { return caption == kind.logMenuItem; });
}

bool AlwaysOnTopChecked(const MainWindow& window) {
    const UINT id = window.Form().MenuItemId("菜单", kAlwaysOnTopItem);
    return (::GetMenuState(window.Form().Menu("菜单"), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}
}  // namespace

void HandleTrayEvent(MainWindow& window, LPARAM mouseMessage) {
    switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONUP:
        if (!BringModalWindowToFront()) window.ShowCentred();
        break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
        PopUpMenu(window, "托盘菜单");
        break;
    default:
        break;
    }
}

void PopUpMenu(MainWindow& window, std::string_view menu) {
    HMENU popup = window.Form().Menu(menu);
    if (!popup) return;
    // Our window must be foreground before TrackPopupMenu or the menu does not close when the
    // user clicks elsewhere.
    ::SetForegroundWindow(window.Handle());
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // No animation: the toolkit paints the menu whole, and the user's own menu settings stay as
    // they are.
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NOANIMATION,
                                                           cursor.x, cursor.y, 0, window.Handle(), nullptr));
    ::PostMessageA(window.Handle(), WM_NULL, 0, 0);
    if (chosen != 0) RunMenuItem(window, window.Form().MenuItemName(chosen));
}

void RunMenuItem(MainWindow& window, std::string_view caption) {
    if (ShowsAWindow(caption) && BringModalWindowToFront()) return;
    for (const MonitorKind& kind : MonitorKinds()) {
        if (caption == kind.logMenuItem) {
            (void)window.OpenLogViewer(kind.kind);
            return;
        }
    }
    if (caption == "显示软件") {
        window.ShowCentred();
    } else if (caption == "退出") {
        ::DestroyWindow(window.Handle());
    } else if (caption == kAlwaysOnTopItem) {
        const bool on = !AlwaysOnTopChecked(window);
        SetAlwaysOnTop(window, on);
        (void)WriteSetting(setting::kGeneral, setting::kAlwaysOnTop, on ? "1" : "0");
    } else if (caption == "设置中心") {
        OpenSettingsWindow(window);
    } else if (caption == "关于") {
        OpenAboutWindow(window);
    } else if (caption == "官方主页") {
        OpenLink(kMakerHomePage);
    } else if (caption == "反馈建议") {
        OpenLink(kMakerForumPage);
    }
}

void SetAlwaysOnTop(MainWindow& window, bool on) {
    ::SetWindowPos(window.Handle(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const UINT id = window.Form().MenuItemId("菜单", kAlwaysOnTopItem);
    ::CheckMenuItem(window.Form().Menu("菜单"), id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}
