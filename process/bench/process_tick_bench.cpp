// What one process tick costs with 10, 100 and 500 rules among about 300 running processes,
// beside a snapshot per rule. No rule ends anything, so every tick sees the same processes.
// Run under Wine: cmake/wine-run.sh process_tick_bench.exe
#include <windows.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "process/process_monitor.h"
#include "process/tests/monitor_test_support.h"
#include "process/tests/per_rule_process_tick.h"
#include "tests/helpers/helper_process.h"

namespace {

// With ten names, each image name runs in 300 / 10 = 30 helper processes.
constexpr int kProcesses = 300;
constexpr int kNames = 10;

// For example, i = 13 gives "bench_idle_3.exe".
std::string IdleName(int i) { return "bench_idle_" + std::to_string(i % kNames) + ".exe"; }

// Rules whose background process is not running, and every third one whose program is.
std::vector<RowCells> Rules(int count) {
    std::vector<RowCells> rules;
    for (int i = 0; i < count; ++i) {
        // Every third rule's program is a running idle name, so that rule holds back. No other
        // program runs, and no "bench_background_" process is ever started, so no rule ends
        // anything.
        const std::string program = i % 3 == 0 ? IdleName(i) : "bench_program_" + std::to_string(i) + ".exe";
        // Odd rules have no dependent and even rules name one, so both branches of the dependent
        // test are timed.
        rules.push_back({program, "bench_background_" + std::to_string(i) + ".exe", i % 2 ? "" : "bench_assist.exe",
                         "备注"});
    }
    return rules;
}

// Converts counter ticks to milliseconds. For example, 5,000,000 ticks at 10,000,000 per second
// give 500 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <typename Tick>
double AverageTickMs(RuleListWindow& list, int repeats, Tick tick) {
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    // Each tick gets the list window and its counter, the same arguments both tick kinds accept.
    for (int i = 0; i < repeats; ++i) tick(list.List(), list.Counter());
    ::QueryPerformanceCounter(&end);
    return Milliseconds(start, end) / repeats;
}

}  // namespace

int main() {
    TempFolder folder;
    std::vector<std::string> exes;
    for (int i = 0; i < kNames; ++i) exes.push_back(CopyWindowMaker(folder.Path(), IdleName(i)));
    // A deque keeps the HelperProcess objects already started in place while more are added.
    std::deque<HelperProcess> processes;
    for (int i = 0; i < kProcesses; ++i) {
        if (!processes.emplace_back().Start("--stay", exes[static_cast<size_t>(i % kNames)])) {
            std::fprintf(stderr, "could not start helper %d\n", i);
            return 1;
        }
    }
    RuleListWindow list({"编号", "程序进程", "后台进程", "依赖进程", "进程备注"});
    std::printf("process tick, %d helper processes running\n", kProcesses);
    std::printf("%6s %14s %14s %8s\n", "rules", "one snapshot", "per rule", "ratio");
    for (int count : {10, 100, 500}) {
        list.SetRows(Rules(count));
        // The rules are read back from the list and folded once, outside the timed loop, as the
        // monitor keeps them.
        const ProcessRuleSet rules(ReadProcessRuleRows(list.List()));
        const double ours =
            AverageTickMs(list, 20, [&rules](HWND, ActionCount& count) { (void)ProcessMonitorTick(rules, count); });
        // The per-rule tick takes one snapshot per rule, so fewer repeats keep the 500-rule case
        // short.
        const double perRule = AverageTickMs(list, count >= 500 ? 2 : 5, PerRuleProcessTick);
        // For example, 40 ms per rule against 2 ms gives 20.0x.
        std::printf("%6d %11.2f ms %11.2f ms %7.1fx\n", count, ours, perRule, perRule / ours);
    }
    // Any ending would have changed the label away from "0".
    if (list.Count() != "0") std::fprintf(stderr, "a rule acted: the figures are not comparable\n");
    return 0;
}
