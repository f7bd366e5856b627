/*
 * Builds a snapshot of other processes' top-level windows and their titles, either from a window
 * census or by enumerating desktop windows down to a given window, and answers title searches
 * against it. Titles are matched against the stored text first. The single-window search then
 * checks each candidate again live, so a window closed, hidden or retitled since the snapshot is
 * skipped.
 */
#include "webpage/page_windows.h"

#include <algorithm>
#include <iterator>

#include "process/window_census.h"
#include "process/window_facts.h"
#include "webpage/web_page_rules.h"

PageWindows::PageWindows() : PageWindows(RecentWindowCensus(CensusReader::WebPage)) {}

PageWindows::PageWindows(WindowCensus& census) {
    census.ReadTitles();
    const DWORD self = ::GetCurrentProcessId();
    for (const CensusWindow& window : census.Windows()) {
        // The census title is converted with NarrowToGbk so that it is stored in the GBK form
        // Listed keeps and rules compare against.
        if (window.processId != self) windows_.push_back({window.window, NarrowToGbk(window.title)});
    }
}

namespace {
BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}
}  // namespace

PageWindows PageWindows::DownTo(HWND last) {
    // One trip lists every window; titles are read only down to `last`, which a new window is
    // usually the first of.
    std::vector<HWND> handles;
    ::EnumDesktopWindows(nullptr, CollectWindow, reinterpret_cast<LPARAM>(&handles));
    const auto end = std::find(handles.begin(), handles.end(), last);
    // A `last` that is no longer on the desktop yields an empty list rather than every window.
    if (end == handles.end()) return PageWindows(std::vector<Listed>{});
    std::vector<Listed> windows;
    // std::next(end) keeps `last` itself in the list.
    for (auto window = handles.begin(); window != std::next(end); ++window) {
        if (!IsOwnWindow(*window)) windows.push_back({*window, WindowTitle(*window)});
    }
    return PageWindows(std::move(windows));
}

HWND PageWindows::FindWindowByTitlePart(const std::string& part) const {
    for (const Listed& listed : windows_) {
        if (!TitleHasPart(listed.title, part)) continue;
        // The stored title only preselects candidates. The live checks skip windows that an
        // earlier rule in the same tick closed, hid or retitled.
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
