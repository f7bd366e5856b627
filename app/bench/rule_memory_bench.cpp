// Prints what many popup rules cost Pelvane: its memory (Linux's count of the Wine process, VmRSS)
// once started, 10 s after its start and around opening and closing the popup rule editor, and how
// long the editor takes to open and to close; first with no rules, then with RULES, and the cost
// of one rule from the difference.
//
//   rule_memory_bench.exe [RULES]     (default 200000)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "popup/popup_rule_table.h"
#include "popup/popup_rule_window.h"
#include "store/scoped_table.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/clock.h"
#include "tests/helpers/linux_memory.h"
#include "tests/helpers/mouse_input.h"
#include "tests/helpers/wait_until.h"

namespace {
// The navigation buttons' top offset and size; Measure clicks at frame.left + 15 + 75 + 73 / 2 =
// left + 126 and frame.top + 35 + 36 = top + 71, the centre of the button with index 1 when
// buttons sit 75 pixels apart.
constexpr int kNavTop = 35;
constexpr int kNavSize = 73;

// VmRSS readings in MB at four moments of one run; main subtracts the zero-rule run's readings
// from the RULES run's, field by field.
struct Figures {
    double startedMb = 0;
    double after10sMb = 0;
    double editorOpenMb = 0;
    double editorClosedMb = 0;
};

// Converts bytes to mebibytes: 1048576 bytes gives 1.0.
double Mb(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// A third class and title, a third title only, a third class with a size: none finds a window.
bool SeedPopupRules(const TempFolder& run, int count) {
    {
        // Pelvane is started once and waited out on an empty run folder before any table is
        // opened; the block's end destroys `first` before the config tables are written.
        PelvaneProcess first;
        if (!first.Start(run.Path()) || !first.WaitForStartUp()) return false;
    }
    {
        // The rules table lives in its own block, so its scope ends before the state table is
        // opened.
        const ScopedTable rules(run / "config\\弹窗管理.zqx", kTablePassword);
        if (!rules.IsOpen()) return false;
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            // The rule's shape cycles with i % 3; for i = 5, 5 % 3 == 2 picks the third shape,
            // with an empty first field and the size "123x45".
            const PopupRuleInput rule =
                i % 3 == 0 ? PopupRuleInput{"广告弹窗" + n, "广告窗口类" + n, {}, {}, "类名和标题" + n, 0}
                : i % 3 == 1 ? PopupRuleInput{"推广窗口" + n, "", {}, {}, "只有标题" + n, 0}
                             : PopupRuleInput{"", "广告窗口类" + n, {}, "123x45", "类名和尺寸" + n, 0};
            // One failed add ends seeding with false, so Measure reports nothing rather than
            // measuring fewer rules than asked.
            if (!AddRecord(PopupRuleValues(rule))) return false;
        }
    }
    const ScopedTable state(run / "config\\config.zqx", kTablePassword);
    // The && skips ModifyRecord when the state table did not open.
    return state.IsOpen() && ModifyRecord({true, false, false, std::string(), false, false});
}

// True once the window's thread has handled WM_NULL within 120 s; SendMessageTimeoutA returns 0 on
// a timeout or a failure.
bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result) != 0;
}

// Each call seeds its own fresh temporary folder, so the zero-rule run and the RULES run share no
// files.
bool Measure(int rules, Figures& figures) {
    TempFolder run("pelvane-memory");
    if (!SeedPopupRules(run, rules)) return false;
    PelvaneProcess pelvane;
    const double started = NowMs();
    if (!pelvane.Start(run.Path())) return false;
    const HWND main = pelvane.WaitForStartUp();
    if (!main) return false;
    const std::string status = LinuxStatusOf("Pelvane.exe");
    // An empty status ends the run with false before any figure is read.
    if (status.empty()) return false;
    figures.startedMb = Mb(LinuxMemoryBytes(status, "VmRSS"));
    std::printf("%7d rules: start-up ended after %7.0f ms\n", rules, NowMs() - started);
    ::Sleep(static_cast<DWORD>(std::max(0.0, 10000 - (NowMs() - started))));
    // Read 10 s after the start, or at once when start-up took longer: 12000 ms of start-up gives
    // max(0, -2000) = 0 ms of sleep.
    figures.after10sMb = Mb(LinuxMemoryBytes(status, "VmRSS"));

    ::SetForegroundWindow(main);
    RECT frame{};
    ::GetWindowRect(main, &frame);
    // The clock starts before the click, so the time covers the click, the wait for the visible
    // editor and its first answer.
    const double clicked = NowMs();
    HWND editor = nullptr;
    // The editor counts as open only once it is visible and answers; any step failing within 120 s
    // fails the whole measure.
    if (!ClickAt({frame.left + 15 + 75 + kNavSize / 2, frame.top + kNavTop + kNavSize / 2}) ||
        !WaitUntil([&] { return (editor = pelvane.VisibleWindow(kPopupRuleWindowClass)) != nullptr; }, 120000) ||
        !Answers(editor)) {
        return false;
    }
    std::printf("%7d rules: the editor opened in %7.0f ms\n", rules, NowMs() - clicked);
    figures.editorOpenMb = Mb(LinuxMemoryBytes(status, "VmRSS"));
    // WM_CLOSE is posted rather than sent, so the bench is not blocked; the wait ends when the
    // editor is gone, the main window is enabled again and it answers. Its result is ignored, so a
    // timeout still prints a time of about 120000 ms.
    const double closing = NowMs();
    ::PostMessageA(editor, WM_CLOSE, 0, 0);
    (void)WaitUntil([&] { return !::IsWindow(editor) && ::IsWindowEnabled(main) && Answers(main); }, 120000);
    std::printf("%7d rules: the editor closed in %7.0f ms\n", rules, NowMs() - closing);
    ::Sleep(2000);
    figures.editorClosedMb = Mb(LinuxMemoryBytes(status, "VmRSS"));
    // VmHWM, the peak resident size, is printed but not kept in Figures, so it gets no row in the
    // table.
    std::printf("%7d rules: peak %7.1f MB\n", rules, Mb(LinuxMemoryBytes(status, "VmHWM")));
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    // RULES is at least 1 because main divides by it: "abc" parses to 0 and becomes 1.
    const int rules = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    Figures none;
    Figures many;
    // The zero-rule run goes first; either run failing exits with 1 and prints no table.
    if (!Measure(0, none) || !Measure(rules, many)) {
        std::printf("could not measure\n");
        return 1;
    }
    // Takes a pointer to one Figures member; the bytes per rule are the difference times 1048576
    // over rules, e.g. (300 - 100) MB * 1048576 / 200000 ≈ 1049 bytes.
    const auto row = [&](const char* what, double Figures::*figure) {
        std::printf("%-26s %8.1f MB  %8.1f MB  %7.0f bytes a rule\n", what, none.*figure, many.*figure,
                    (many.*figure - none.*figure) * 1024 * 1024 / rules);
    };
    std::printf("%-26s %11s  %11s\n", "memory (VmRSS)", "no rules", (std::to_string(rules) + " rules").c_str());
    row("start-up ended", &Figures::startedMb);
    row("10 s after the start", &Figures::after10sMb);
    row("popup editor open", &Figures::editorOpenMb);
    row("popup editor closed", &Figures::editorClosedMb);
    return 0;
}
