// What one web-page tick costs with 10, 100 and 500 rules among 300 visible windows of another
// process (one of them an Internet Explorer frame, so every tick looks for pages), beside a
// search of all windows per rule. No rule finds a page, so every tick sees the same windows.
// Run under Wine: cmake/wine-run.sh web_page_tick_bench.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "process/tests/monitor_test_support.h"
#include "tests/helpers/helper_process.h"
#include "webpage/tests/per_rule_web_page_tick.h"
#include "webpage/web_page_monitor.h"

namespace {

constexpr int kWindows = 300;

std::vector<RowCells> Rules(int count) {
    std::vector<RowCells> rules;
    for (int i = 0; i < count; ++i) {
        rules.push_back({"不存在的网页 " + std::to_string(i), "备注", i % 2 ? "模拟关闭" : "结束进程"});
    }
    return rules;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <typename Tick>
double AverageTickMs(RuleListWindow& list, int repeats, Tick tick) {
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < repeats; ++i) tick(list.List(), list.Counter());
    ::QueryPerformanceCounter(&end);
    return Milliseconds(start, end) / repeats;
}

}  // namespace

int main() {
    HelperProcess pages;
    const std::string windows = "--window --class IEFrame --title 浏览器主页 --window --title \"网页 {n}\" --count " +
                                std::to_string(kWindows - 1);
    if (!pages.Start(windows)) {
        std::fprintf(stderr, "could not start the window helper\n");
        return 1;
    }
    RuleListWindow list({"编号", "网页标题", "网页备注", "执行模式"});
    std::printf("web-page tick, %d visible windows of another process\n", kWindows);
    std::printf("%6s %14s %14s %8s\n", "rules", "titles once", "per rule", "ratio");
    for (int count : {10, 100, 500}) {
        list.SetRows(Rules(count));
        const WebPageRuleSet rules(ReadWebPageRuleRows(list.List()));
        const double ours = AverageTickMs(list, 20, [&rules](HWND, ActionCount& count) { WebPageMonitorTick(rules, count); });
        const double perRule = AverageTickMs(list, count >= 500 ? 1 : 3, PerRuleWebPageTick);
        std::printf("%6d %11.2f ms %11.2f ms %7.1fx\n", count, ours, perRule, perRule / ours);
    }
    if (list.Count() != "0") std::fprintf(stderr, "a rule acted: the figures are not comparable\n");
    return 0;
}
