#include "webpage/page_windows.h"

#include "webpage/web_page_rules.h"

namespace {

bool IsShown(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

bool IsOurs(HWND window) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    return owner == ::GetCurrentProcessId();
}

std::string Narrowed(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

std::string PageTitle(HWND window) {
    std::wstring title(256, L'\0');
    for (;;) {
        const int length = ::InternalGetWindowText(window, title.data(), static_cast<int>(title.size()));
        if (length + 1 < static_cast<int>(title.size())) {
            title.resize(static_cast<size_t>(length > 0 ? length : 0));
            return Narrowed(title);
        }
        title.resize(title.size() * 2);
    }
}

PageWindows::PageWindows() {
    std::vector<HWND> all;
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    for (HWND window : all) {
        if (IsShown(window) && !IsOurs(window)) windows_.push_back({window, PageTitle(window)});
    }
}

HWND PageWindows::FindWindowByTitlePart(const std::string& part) const {
    for (const Listed& listed : windows_) {
        if (!TitleHasPart(listed.title, part)) continue;
        if (::IsWindow(listed.window) && IsShown(listed.window) && TitleHasPart(PageTitle(listed.window), part)) {
            return listed.window;
        }
    }
    return nullptr;
}
