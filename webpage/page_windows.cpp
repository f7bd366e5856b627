#include "webpage/page_windows.h"

#include "process/window_census.h"
#include "process/window_facts.h"
#include "webpage/web_page_rules.h"

PageWindows::PageWindows() {
    WindowCensus& census = RecentWindowCensus(CensusReader::WebPage);
    census.ReadTitles();
    const DWORD self = ::GetCurrentProcessId();
    for (const CensusWindow& window : census.Windows()) {
        if (window.processId != self) windows_.push_back({window.window, NarrowToGbk(window.title)});
    }
}

HWND PageWindows::FindWindowByTitlePart(const std::string& part) const {
    for (const Listed& listed : windows_) {
        if (!TitleHasPart(listed.title, part)) continue;
        if (::IsWindow(listed.window) && IsWindowShown(listed.window) &&
            TitleHasPart(WindowTitle(listed.window), part)) {
            return listed.window;
        }
    }
    return nullptr;
}

std::vector<const PageWindows::Listed*> PageWindows::WindowsWithTitlePart(const std::string& part) const {
    std::vector<const Listed*> found;
    for (const Listed& listed : windows_) {
        if (TitleHasPart(listed.title, part)) found.push_back(&listed);
    }
    return found;
}
