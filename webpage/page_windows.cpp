#include "webpage/page_windows.h"

#include "webpage/web_page_rules.h"

PageWindows::PageWindows() {
    for (WindowFacts& window : ReadTopLevelWindows(kWindowVisible | kWindowProcess)) {
        if (!window.visible || window.processId == ::GetCurrentProcessId()) continue;
        window.title = WindowTitle(window.window);
        windows_.push_back(std::move(window));
    }
}

HWND PageWindows::FindWindowByTitlePart(const std::string& part) const {
    for (const WindowFacts& listed : windows_) {
        if (!TitleHasPart(listed.title, part)) continue;
        if (::IsWindow(listed.window) && IsWindowShown(listed.window) &&
            TitleHasPart(WindowTitle(listed.window), part)) {
            return listed.window;
        }
    }
    return nullptr;
}

std::vector<const WindowFacts*> PageWindows::WindowsWithTitlePart(const std::string& part) const {
    std::vector<const WindowFacts*> found;
    for (const WindowFacts& listed : windows_) {
        if (TitleHasPart(listed.title, part)) found.push_back(&listed);
    }
    return found;
}
