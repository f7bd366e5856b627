#include "app/tray_icon.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>

#include "app/app_constants.h"
#include "app/resources/resource_ids.h"
#include "toolkit/handles.h"
#include "toolkit/settings_file.h"

namespace {
constexpr UINT kTrayIconId = 1;

NOTIFYICONDATAA TrayData(HWND owner) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = kTrayIconId;
    return data;
}
}  // namespace

void SetTrayIcon(HWND owner) {
    NOTIFYICONDATAA data = TrayData(owner);
    data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    data.uCallbackMessage = kTrayMessage;
    // The icon file's own image at the system's small-icon size (20 pixels at 125 %, 32 at 200 %),
    // not the 16-pixel one stretched. The shell keeps a copy.
    HICON icon = nullptr;
    if (FAILED(::LoadIconMetric(::GetModuleHandleA(nullptr), MAKEINTRESOURCEW(IDI_PELVANE), LIM_SMALL, &icon))) {
        icon = nullptr;
    }
    const IconHandle owned(icon);
    data.hIcon = icon;
    std::strncpy(data.szTip, kTrayTip, sizeof data.szTip - 1);
    if (!::Shell_NotifyIconA(NIM_MODIFY, &data)) ::Shell_NotifyIconA(NIM_ADD, &data);
}

void RemoveTrayIcon(HWND owner) {
    NOTIFYICONDATAA data = TrayData(owner);
    ::Shell_NotifyIconA(NIM_DELETE, &data);
}

void ApplyTrayIconSetting(HWND owner) {
    if (IsSettingOn(setting::kGeneral, setting::kNoTrayIcon)) {
        RemoveTrayIcon(owner);
    } else {
        SetTrayIcon(owner);
    }
}

UINT TaskbarCreatedMessage() {
    static const UINT id = ::RegisterWindowMessageA("TaskbarCreated");
    return id;
}

void HearTaskbarCreated(HWND owner) {
    if (const UINT id = TaskbarCreatedMessage()) (void)::ChangeWindowMessageFilterEx(owner, id, MSGFLT_ALLOW, nullptr);
}
