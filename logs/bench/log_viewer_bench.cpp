// Prints what a log viewer costs on a log of a million records: the time until its first rows
// show, the time per page of rows read while scrolling to the end and back, and how much the
// working set grows. The log is made beside this program in "\log" (kept for the next run).
//
//   log_viewer_bench.exe [records]
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "logs/log_tables.h"
#include "logs/log_viewer.h"
#include "store/table_store.h"
#include "tests/helpers/clock.h"
#include "toolkit/files.h"
#include "toolkit/run_folder.h"

namespace {
constexpr LogKind kKind = LogKind::Popup;
// Pages painted one after the other at each end of the list.
constexpr int kPaintedPages = 300;

double WorkingSetMb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

double PeakWorkingSetMb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

bool MakeLog(int records) {
    const std::string path = RunPath(LogOf(kKind).file);
    if (!CreateFolder(RunPath("\\log"))) return false;
    if (OpenTable(path)) {
        const int count = RecordCount();
        CloseTable(path);
        if (count == records) return true;
    }
    std::printf("making a log of %d records...\n", records);
    if (!CreateLogTable(LogOf(kKind), path) || !OpenTable(path)) return false;
    for (int i = 1; i <= records; ++i) {
        const std::string time = "2013年5月11日9时" + std::to_string(i % 60) + "分" + std::to_string(i % 59 + 1) + "秒";
        if (!AddRecord({time, "广告窗口 " + std::to_string(i), "关闭"})) return false;
    }
    CloseTable(path);
    return true;
}

struct Run {
    double started = 0;
    double workingSetBefore = 0;
    bool done = false;
};
Run g_run;

std::string Cell(HWND list, int row, int column) {
    char text[600] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// Reads every cell of the page starting at `top`, as the list does to paint it.
void ReadPage(HWND list, int top, int perPage, int rows) {
    for (int row = top; row < std::min(rows, top + perPage); ++row) {
        for (int column = 0; column < 3; ++column) (void)Cell(list, row, column);
    }
}

// Scrolls so that `row` is at the top, and paints.
void ShowPageAt(HWND list, int row) {
    const int current = static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
    RECT item{LVIR_BOUNDS};
    ::SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    ::SendMessageA(list, LVM_SCROLL, 0, (row - current) * (item.bottom - item.top));
    ::UpdateWindow(list);
}

void Measure(HWND window) {
    HWND list = ::FindWindowExA(window, nullptr, WC_LISTVIEWA, nullptr);
    const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    const int perPage = std::max(1, static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0)));
    ::UpdateWindow(list);
    const double shown = NowMs();
    std::printf("rows: %d, %d to a page\n", rows, perPage);
    std::printf("first rows shown: %.1f ms after the viewer was asked for\n", shown - g_run.started);
    std::printf("top row: %s | %s | %s\n", Cell(list, 0, 0).c_str(), Cell(list, 0, 1).c_str(),
                Cell(list, 0, 2).c_str());
    const double afterOpen = WorkingSetMb();

    // Every page read, top to bottom and back.
    double slowest = 0;
    const double down = NowMs();
    for (int top = 0; top < rows; top += perPage) {
        const double page = NowMs();
        ReadPage(list, top, perPage, rows);
        slowest = std::max(slowest, NowMs() - page);
    }
    const double downMs = NowMs() - down;
    const double up = NowMs();
    for (int top = (rows - 1) / perPage * perPage; top >= 0; top -= perPage) {
        const double page = NowMs();
        ReadPage(list, top, perPage, rows);
        slowest = std::max(slowest, NowMs() - page);
    }
    const double upMs = NowMs() - up;
    const double pages = (rows + perPage - 1) / perPage;
    std::printf("pages read to the end: %.0f in %.0f ms, %.3f ms a page\n", pages, downMs, downMs / pages);
    std::printf("pages read back to the top: %.0f in %.0f ms, %.3f ms a page; slowest page %.3f ms\n", pages, upMs,
                upMs / pages, slowest);

    // Pages scrolled and painted at both ends and from the end back.
    const int painted = std::min(kPaintedPages, static_cast<int>(pages));
    double paint = NowMs();
    for (int i = 0; i < painted; ++i) ShowPageAt(list, i * perPage);
    const double paintTop = (NowMs() - paint) / painted;
    paint = NowMs();
    ShowPageAt(list, rows - perPage);
    const double jump = NowMs() - paint;
    paint = NowMs();
    for (int i = 1; i <= painted; ++i) ShowPageAt(list, std::max(0, rows - perPage - i * perPage));
    const double paintEnd = (NowMs() - paint) / painted;
    std::printf(
        "pages scrolled and painted: %.3f ms a page at the top, %.3f ms near the end; jump to the end %.1f ms\n",
        paintTop, paintEnd, jump);
    std::printf(
        "working set: %.1f MB before, %.1f MB with the first rows shown, %.1f MB after scrolling; peak %.1f MB\n",
        g_run.workingSetBefore, afterOpen, WorkingSetMb(), PeakWorkingSetMb());
    std::printf("working-set growth: %.1f MB to open, %.1f MB after reading every row twice\n",
                afterOpen - g_run.workingSetBefore, WorkingSetMb() - g_run.workingSetBefore);
    ::PostMessageA(window, WM_CLOSE, 0, 0);
}

// Runs inside the viewer's own message loop, which owns the first tick after the window shows.
void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND window = ::FindWindowA(LogViewerClass(kKind), nullptr);
    if (!window || !::IsWindowVisible(window) || g_run.done) return;
    g_run.done = true;
    ::KillTimer(nullptr, id);
    Measure(window);
}
}  // namespace

int main(int argc, char** argv) {
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (records <= 0 || !MakeLog(records)) {
        std::printf("could not make the log\n");
        return 1;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    HWND label = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 80, 24, nullptr, nullptr, nullptr, nullptr);
    ::SetTimer(nullptr, 0, 1, &OnTick);
    g_run.workingSetBefore = WorkingSetMb();
    g_run.started = NowMs();
    ActionCount count(label);
    if (!RunLogViewer(kKind, nullptr, count, {})) {
        std::printf("the viewer did not open\n");
        return 1;
    }
    ::DestroyWindow(label);
    return g_run.done ? 0 : 1;
}
