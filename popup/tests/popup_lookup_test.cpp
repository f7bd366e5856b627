// The tick skips lookups it judges hopeless from one look at all windows; what it then does must
// be exactly what one FindWindowA per rule would do. Each scenario runs twice on identical fresh
// windows: once through RunPopupRules, once through the plain per-rule loop below.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup/popup_monitor.h"
#include "popup/popup_tick.h"
#include "process/window_closer.h"
#include "tests/helpers/helper_process.h"

namespace {

// Which of the helper's windows, the same in both runs of a scenario.
std::string Describe(HWND window) { return "window#" + std::to_string(::GetWindowLongPtrA(window, GWLP_USERDATA)); }

// Does what the monitor does to windows, and writes down every action in order.
class RecordingActions final : public PopupActions {
public:
    // Closes for real through WindowCloser, so later rules in both runs meet the same windows
    // gone; every answer but Closed, NoAnswer included, is written as refused.
    CloseAnswer Close(HWND window) override {
        const std::string which = Describe(window);
        const CloseAnswer answer = closer_.Close(window);
        actions.push_back("close " + which + (answer == CloseAnswer::Closed ? " closed" : " refused"));
        return answer;
    }
    // Only recorded, without waiting, so the outcome does not depend on when a slow window goes.
    void CountWhenGone(HWND window, const PopupRuleRow&) override { actions.push_back("wait for " + Describe(window)); }
    // Hides for real, so the hidden state shows in the outcome; true only when HideRuleWindows hid
    // at least one window.
    bool Hide(const PopupRuleRow& row) override {
        actions.push_back("hide " + row.title + " " + row.className);
        return HideRuleWindows(row) > 0;
    }
    // Only recorded, so scenarios can name programs that are not running.
    void Terminate(const std::string& processName) override { actions.push_back("end " + processName); }
    void LogHidden(const std::string& remark, const std::string& modeText) override {
        actions.push_back("log " + remark + " " + modeText);
    }
    void CountClosed(const std::string& remark, const std::string& modeText) override {
        actions.push_back("count " + remark + " " + modeText);
    }

    // Every action in the order the tick took it, compared as a whole between the two runs.
    std::vector<std::string> actions;

private:
    WindowCloser closer_;
};

// The same mapping the tick uses: an empty cell looks for any class or title.
const char* ValueOrAny(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The reference run: one FindWindowA per row, with no census, skipping only rows that name neither
// title nor class. A row in 无动作 mode is still looked up here, and ApplyPopupRule then does nothing
// with what it found.
void RunRulesOneByOne(const std::vector<PopupRuleRow>& rows, PopupActions& actions) {
    for (const PopupRuleRow& row : rows) {
        if (row.title.empty() && row.className.empty()) continue;
        ApplyPopupRule(row, ::FindWindowA(ValueOrAny(row.className), ValueOrAny(row.title)), actions);
    }
}

struct Scenario {
    const char* name;
    const char* windows;  // window_maker's options
    // How many of the helper's windows Outcome reports, in the order they were made.
    int windowCount;
    std::vector<PopupRuleRow> rules;
};

// Runs the rules on fresh windows; the actions and which helper windows are left, and visible.
std::vector<std::string> Outcome(const Scenario& scenario, bool fast) {
    // A fresh helper for each run, so both runs start from identical windows.
    HelperProcess helper;
    if (!helper.Start(scenario.windows)) return {"helper did not start"};
    std::vector<HWND> windows;
    // Handles are taken before any rule runs, so windows a rule closes are still listed and
    // reported as gone.
    for (int i = 0; i < scenario.windowCount; ++i) windows.push_back(helper.Window(i));
    RecordingActions actions;
    if (fast) {
        RunPopupRules(scenario.rules, actions);
    } else {
        RunRulesOneByOne(scenario.rules, actions);
    }
    std::vector<std::string> outcome = actions.actions;
    for (size_t i = 0; i < windows.size(); ++i) {
        // Each window ends gone, shown or hidden, numbered from 1 in the order it was made.
        const char* state = !::IsWindow(windows[i]) ? " gone" : ::IsWindowVisible(windows[i]) ? " shown" : " hidden";
        outcome.push_back("window#" + std::to_string(i + 1) + state);
    }
    return outcome;
}

TEST(PopupLookup, FastTickActsExactlyAsOneFindWindowPerRule) {
    // Each scenario aims at a way one look at all windows could differ from per-rule lookups. An
    // earlier close changes what later rules find, a hidden window is still found, titles and
    // class names match regardless of case (full-width and Cyrillic letters included), a
    // class-only rule finds only the first window of its class whatever the others' sizes, and a
    // class can be given by its atom name.
    const std::vector<Scenario> scenarios = {
        {"two windows of one class and title, then one closed by an earlier rule",
         "--window --class TwinClass --title 双胞胎 --window --class TwinClass --title 双胞胎 --window --title 其他",
         3,
         {
             {"双胞胎", "", "", "", "一", "关闭"},
             {"双胞胎", "TWINCLASS", "", "", "二", "关闭"},
             {"双胞胎", "TwinClass", "", "", "三", "关闭"},
             {"其他", "", "", "", "四", "关闭"},
             {"其他", "", "", "", "五", "关闭"},
             {"没有这个", "", "", "", "六", "关闭"},
         }},
        {"a hidden window is found like a shown one",
         "--window --class GhostClass --title 隐身窗口 --hidden --window --title 可见窗口",
         2,
         {
             {"隐身窗口", "", "", "", "一", "关闭"},
             {"可见窗口", "NoSuchClass", "", "", "二", "关闭"},
             {"可见窗口", "", "", "200x100", "三", "隐藏"},
             {"窗口", "", "", "", "四", "隐藏"},
         }},
        {"titles and classes in other cases, including full-width and Cyrillic letters",
         "--window --class MixedCaseClass --title \"MixedCase Title\" --window --title ＡＢＣ窗口 "
         "--window --title Привет --window --class OtherClass --title \"other Title\"",
         4,
         {
             {"mixedcase title", "", "", "", "一", "关闭"},
             {"ａｂｃ窗口", "", "", "", "二", "关闭"},
             {"ПРИВЕТ", "", "p.exe", "", "三", "关闭"},
             {"OTHER TITLE", "otherclass", "", "", "四", "关闭"},
             {"Other Title", "OTHERCLASS", "", "", "五", "关闭"},
         }},
        {"refusals, sizes, class-only rules and rules that do nothing",
         "--window --class RefuseClass --title 拒绝 --refuse --size 300x200 --window --class SizeClass --title 尺寸",
         2,
         {
             {"拒绝", "", "r.exe", "", "一", "关闭"},
             {"", "RefuseClass", "", " 300x200 ", "二", "隐藏"},
             {"", "SizeClass", "", "1x1", "三", "关闭"},
             {"尺寸", "SizeClass", "", "", "四", "无动作"},
             {"", "", "", "", "五", "关闭"},
             {"尺寸", "", "s.exe", "200x100", "六", "关闭"},
         }},
        {"class-only sizes: only the first window of a class is found, whatever the others' sizes",
         "--window --class FirstClass --title 第一 --size 100x50 --window --class FirstClass --title 第二 --size 300x200 "
         "--window --class firstclass --title 第三 --size 300x200 --window --class SizedClass --title 第四 --size 300x200",
         4,
         {
             {"", "FirstClass", "", "300x200", "一", "关闭"},
             {"", "FIRSTCLASS", "", "100x50", "二", "隐藏"},
             {"", "sizedclass", "", "300x200", "三", "关闭"},
             {"第二", "FirstClass", "", "300x200", "四", "关闭"},
             {"第三", "", "", " 300x200", "五", "关闭"},
             {"第一", "", "", "100x51", "六", "关闭"},
         }},
        {"a dialog class named by its atom",
         "--window --class #32770 --title 对话框 --size 300x200",
         1,
         {
             {"", "#32770", "", "300x200", "一", "关闭"},
         }},
        {"a single rule comparing titles: no census is taken",
         "--window --class LoneClass --title 孤单窗口 --window --class LoneClass --title 孤单窗口二",
         2,
         {
             {"", "LoneClass", "", "1x1", "一", "关闭"},
             {"孤单窗口二", "loneclass", "", "", "二", "关闭"},
         }},
    };
    // Each scenario runs fast first and then through the plain loop, each on its own helper.
    for (const Scenario& scenario : scenarios) {
        const std::vector<std::string> fast = Outcome(scenario, true);
        EXPECT_EQ(fast, Outcome(scenario, false)) << scenario.name;
        // An outcome always holds one entry per window, so a longer one proves at least one action
        // was recorded and the scenario did not pass by doing nothing.
        EXPECT_GT(fast.size(), static_cast<size_t>(scenario.windowCount)) << scenario.name << ": some rule acted";
    }
}

}  // namespace
