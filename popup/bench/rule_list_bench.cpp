// What filling a hidden popup rule list from a table of many rules costs, and reading it back, as
// the main window does at start-up and the monitor after every change.
// Run under Wine: cmake/wine-run.sh rule_list_bench.exe [RULES]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "popup/popup_rule_table.h"
#include "popup/tests/rule_list.h"
#include "store/scoped_table.h"
#include "toolkit/drawn_menus.h"
#include "tests/helpers/helper_process.h"
#include "tests/helpers/linux_memory.h"
#include "windows/list_view.h"
#include "windows/rule_list.h"

namespace {

ListRow RowOfCurrentRule(int number) { return PopupRuleCells(number, ReadPopupRule()); }

bool SeedRules(const std::string& path, int count) {
    CreatePopupRuleTableIfMissing(path);
    const ScopedTable table(path, kTablePassword);
    if (!table.IsOpen()) return false;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        if (!AddRecord(PopupRuleValues({"广告弹窗" + n, "广告窗口类" + n, std::string(), "123x45", "备注" + n, i % 3})))
            return false;
    }
    return true;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <typename Work>
double TimeMs(Work work) {
    LARGE_INTEGER from;
    LARGE_INTEGER to;
    ::QueryPerformanceCounter(&from);
    work();
    ::QueryPerformanceCounter(&to);
    return Milliseconds(from, to);
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The table walk alone, to tell its share of a fill from the list's.
size_t ReadTableRows(const std::string& path) {
    const ScopedTable table(path, kTablePassword);
    if (!table.IsOpen()) return 0;
    GoToFirstRecord();
    const int count = RecordCount();
    std::vector<ListRow> rows;
    for (int number = 1; number <= count; ++number) {
        rows.push_back(RowOfCurrentRule(number));
        (void)SkipRecords(1);
    }
    return rows.size();
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const TempFolder folder("pelvane-bench");
    const std::string path = folder / "rules.zqx";
    if (!SeedRules(path, count)) {
        std::fprintf(stderr, "could not seed %d rules\n", count);
        return 1;
    }
    RuleList list;
    // The menu hook every framed window of the program installs.
    StartDrawingMenus();
    constexpr int kRuns = 3;
    std::vector<double> fills;
    std::vector<double> reads;
    std::vector<double> walks;
    size_t rowsRead = 0;
    for (int run = 0; run < kRuns; ++run) {
        fills.push_back(TimeMs([&] { LoadRuleList(list.List(), path, RowOfCurrentRule); }));
        walks.push_back(TimeMs([&] { (void)ReadTableRows(path); }));
        reads.push_back(TimeMs([&] { rowsRead = ReadListRows(list.List(), kPopupRuleColumns).size(); }));
    }
    std::printf("rules %d, rows read %zu\n", count, rowsRead);
    std::printf("fill (table to list): %.1f ms\n", Median(fills));
    std::printf("of which the table walk: %.1f ms\n", Median(walks));
    std::printf("read back (all cells): %.1f ms\n", Median(reads));

    // Memory, as Linux counts this process under Wine: the list filled whole, then its rows read.
    const std::string status = LinuxStatusOfThisProcess();
    const auto megabytes = [&] { return static_cast<double>(LinuxMemoryBytes(status, "VmRSS")) / (1 << 20); };
    const double before = megabytes();
    ClearListRows(list.List());
    const double empty = megabytes();
    LoadRuleList(list.List(), path, RowOfCurrentRule);
    const double waiting = megabytes();
    (void)ListRowCount(list.List());  // the rows still waiting go in
    const double filled = megabytes();
    {
        const std::vector<ListRow> rows = ReadListRows(list.List(), kPopupRuleColumns);
        std::printf("memory: %.1f MB filled before, %.1f MB emptied, %.1f MB with the rows waiting, %.1f MB filled, "
                    "%.1f MB with its rows read\n",
                    before, empty, waiting, filled, megabytes());
    }
    std::printf("memory: %.1f MB after the rows read are gone; %.0f bytes a row in the list\n", megabytes(),
                (filled - empty) * (1 << 20) / std::max(count, 1));
    StopDrawingMenus();
    return 0;
}
