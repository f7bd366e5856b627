#pragma once
// The windows a web-page tick may act on: the visible top-level windows of other programs, with
// their titles, looked at once per tick.
#include <windows.h>

#include <string>
#include <vector>

// A window's title in GBK, read from the system's copy of it rather than by sending the window
// WM_GETTEXT, so a hung program cannot stall the reader. "" when it has none.
std::string PageTitle(HWND window);

class PageWindows {
public:
    // Lists the visible top-level windows in enumeration order and reads each title once. This
    // program's own windows are left out: no rule closes Pelvane.
    PageWindows();

    // The first listed window whose title holds `part` (TitleHasPart) and that, looked at again
    // now, still exists, is still visible and still holds it; null if none. An earlier rule may
    // have closed or changed a window since the list was made.
    [[nodiscard]] HWND FindWindowByTitlePart(const std::string& part) const;

private:
    struct Listed {
        HWND window;
        std::string title;
    };
    std::vector<Listed> windows_;
};
