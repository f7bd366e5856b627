#pragma once
// The windows a web-page tick may act on: the visible top-level windows of other programs, with
// their titles, looked at once per tick.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "process/window_census.h"

class PageWindows {
public:
    struct Listed {
        HWND window;
        std::string title;  // GBK
    };

    // Lists the top-level windows in enumeration order with each title read once, from the census
    // the popup monitor may have just taken. This program's own windows are left out: no rule
    // closes Pelvane. Whether a window shows is asked only of a window a rule would take.
    PageWindows();
    // The same from a census the tick has taken already.
    explicit PageWindows(WindowCensus& census);

    // The same list cut after `last`, whose titles are read just now: what a tick would list
    // before and at that window. Empty when `last` is gone.
    static PageWindows DownTo(HWND last);

    // The first listed window whose title holds `part` (TitleHasPart) and that, looked at again
    // now, still exists, is visible and still holds it; null if none. An earlier rule may have
    // closed or changed a window since the list was made.
    [[nodiscard]] HWND FindWindowByTitlePart(const std::string& part) const;

    // Every listed window whose title holds `part`, as listed.
    [[nodiscard]] std::vector<const Listed*> WindowsWithTitlePart(const std::string& part) const;

private:
    explicit PageWindows(std::vector<Listed> windows) : windows_(std::move(windows)) {}

    std::vector<Listed> windows_;
};
