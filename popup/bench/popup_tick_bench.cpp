// What one popup tick costs with many rules and many windows, beside one FindWindowA per rule.
// The windows belong to a helper process, as pop-ups do; no rule acts, so every tick sees the same
// windows. Run under Wine: cmake/wine-run.sh popup_tick_bench.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "popup/popup_monitor.h"
#include "popup/popup_tick.h"
#include "popup/tests/rule_list.h"
#include "tests/helpers/helper_process.h"

namespace {

// The class of the helper's windows. Class-and-title rules name it with titles that none of those
// windows has.
constexpr char kWindowClass[] = "BenchPopup";

// Counts what would have been done; nothing should be.
class CountingActions final : public PopupActions {
public:
    // Every action only adds to `count`, and a count above zero is printed as "(a rule acted!)".
    CloseAnswer Close(HWND) override {
        ++count;
        return CloseAnswer::Refused;
    }
    void CountWhenGone(HWND, const PopupRuleRow&) override { ++count; }
    bool Hide(const PopupRuleRow&) override {
        ++count;
        return true;
    }
    void Terminate(const std::string&) override { ++count; }
    void LogHidden(const std::string&, const std::string&) override { ++count; }
    void CountClosed(const std::string&, const std::string&) override { ++count; }
    int count = 0;
};

// An empty part becomes nullptr, so FindWindowA matches any class or any title for it.
const char* ValueOrAny(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The baseline: each tick reads the rows back from the list and makes one FindWindowA per rule.
// Rules with neither title nor class are skipped. The window found, or null, goes to
// ApplyPopupRule.
void PerRuleTick(HWND list, PopupActions& actions) {
    for (const PopupRuleRow& row : ReadPopupRuleRows(list)) {
        if (row.title.empty() && row.className.empty()) continue;
        ApplyPopupRule(row, ::FindWindowA(ValueOrAny(row.className), ValueOrAny(row.title)), actions);
    }
}

enum class Shape { ClassAndTitle, ClassOnly, TitleOnly };

// Rules that find nothing, or find a window of another size: the lookups happen, no action does.
std::vector<PopupRuleRow> Rules(Shape shape, int count) {
    std::vector<PopupRuleRow> rules;
    for (int i = 0; i < count; ++i) {
        const std::string title = "不存在的弹窗 " + std::to_string(i);
        switch (shape) {
        case Shape::ClassAndTitle:
            rules.push_back({title, kWindowClass, "", "", "备注", "关闭"});
            break;
        case Shape::ClassOnly:
            // Odd rules name the helper's class with size 1x1, so a window is found but the size
            // does not match. Even rules name a class that does not exist.
            rules.push_back({"", i % 2 ? kWindowClass : "NoSuchClass" + std::to_string(i), "", "1x1", "备注", "关闭"});
            break;
        case Shape::TitleOnly:
            rules.push_back({title, "", "", "", "备注", "关闭"});
            break;
        }
    }
    return rules;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    // Counter ticks over ticks per second, in milliseconds: 30000 ticks at 10 MHz give 3 ms.
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Taken by value, so sorting leaves the caller's vector alone. The middle element is index 3 of 7
// or index 1 of 3.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <typename Tick>
double TimeMs(Tick tick) {
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    tick();
    ::QueryPerformanceCounter(&end);
    return Milliseconds(start, end);
}

bool MeasureWindows(int windowCount) {
    // The helper's windows last as long as `helper`, so every measurement runs inside this scope.
    HelperProcess helper;
    const std::string options = "--window --class " + std::string(kWindowClass) + " --title \"弹窗 {n}\" --count " +
                                std::to_string(windowCount);
    if (!helper.Start(options)) {
        std::printf("the helper did not make its windows\n");
        return false;
    }
    RuleList list;
    PendingCloses pending;
    const struct {
        Shape shape;
        const char* name;
    } shapes[] = {{Shape::ClassAndTitle, "class+title"}, {Shape::ClassOnly, "class only"}, {Shape::TitleOnly, "title only"}};
    for (const auto& shape : shapes) {
        for (int ruleCount : {10, 100, 1000}) {
            list.Set(Rules(shape.shape, ruleCount));
            const PopupRuleSet rules = list.Rules();
            // Fewer repeats at 1000 rules, where each tick costs most.
            const int repeats = ruleCount >= 1000 ? 3 : 7;
            CountingActions perRuleActions;
            // Taken in turns, so that a busy moment on the machine weighs on both ways alike.
            std::vector<double> fastTimes, perRuleTimes;
            for (int i = 0; i < repeats; ++i) {
                fastTimes.push_back(TimeMs([&] { PopupMonitorTick(rules, list.Counter(), pending); }));
                perRuleTimes.push_back(TimeMs([&] { PerRuleTick(list.List(), perRuleActions); }));
            }
            const double fast = Median(fastTimes);
            const double perRule = Median(perRuleTimes);
            // The speed-up is per-rule time over tick time: 12.0 ms against 1.5 ms prints 8.0x.
            std::printf("%7d  %-11s  %5d  %10.2f  %10.2f  %7.1fx%s\n", windowCount, shape.name, ruleCount, fast, perRule,
                        perRule / fast, perRuleActions.count ? "  (a rule acted!)" : "");
        }
    }
    return true;
}

}  // namespace

int main() {
    std::printf("windows  rule shape   rules   tick (ms)  per-rule (ms)  speed-up\n");
    for (int windowCount : {50, 300}) {
        // Stops at the first helper that does not make its windows, and the exit code is then 1.
        if (!MeasureWindows(windowCount)) return 1;
    }
    return 0;
}
