// Prints how Pelvane answers with many rules of each kind and every monitor on, while 50 ordinary
// windows of another program are on the screen: from its start, at rest, and while each rule
// editor opens, with the time until its list reports every rule. Answering is the main window handling a WM_NULL sent to it every 10 ms; a user's
// click or key waits as long as that message does.
//
//   scale_bench.exe [RULES]     (default 10000 of each kind)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "popup/popup_rule_window.h"
#include "process/process_rule_window.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/clock.h"
#include "tests/helpers/mouse_input.h"
#include "tests/helpers/rule_seeding.h"
#include "tests/helpers/wait_until.h"
#include "tests/helpers/window_pinger.h"
#include "webpage/web_page_rule_window.h"

namespace {
constexpr int kNavTop = 35;
constexpr int kNavSize = 73;
constexpr double kAnswerGoalMs = 100;

void PrintWaits(const char* what, std::vector<double> waits) {
    if (waits.empty()) {
        std::printf("%-40s no answers\n", what);
        return;
    }
    std::sort(waits.begin(), waits.end());
    const auto late = std::count_if(waits.begin(), waits.end(), [](double wait) { return wait > kAnswerGoalMs; });
    std::printf("%-40s longest wait %7.1f ms, median %5.1f ms, %zu answers, %ld over %.0f ms\n", what, waits.back(),
                waits[waits.size() / 2], waits.size(), static_cast<long>(late), kAnswerGoalMs);
}

bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result) != 0;
}

// The editor's rule list, its one list view.
HWND ListOf(HWND editor) {
    HWND list = nullptr;
    ::EnumChildWindows(
        editor,
        [](HWND child, LPARAM found) -> BOOL {
            char className[64] = {};
            ::GetClassNameA(child, className, sizeof className);
            if (std::string(className) != WC_LISTVIEWA) return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&list));
    return list;
}

struct Editor {
    const char* name;
    int button;  // the navigation button that opens it, 0 the first
    const char* className;
};

// From the click on the editor's navigation button to the editor answering, and to its list
// reporting every rule; the main window's waits meanwhile.
void MeasureEditor(const PelvaneProcess& pelvane, HWND main, Pinger& pinger, const Editor& editor, int rules) {
    ::SetForegroundWindow(main);
    RECT frame{};
    ::GetWindowRect(main, &frame);
    const POINT centre{frame.left + 15 + editor.button * 75 + kNavSize / 2, frame.top + kNavTop + kNavSize / 2};
    pinger.Restart();
    const double clicked = NowMs();
    HWND window = nullptr;
    if (!ClickAt(centre) ||
        !WaitUntil([&] { return (window = pelvane.VisibleWindow(editor.className)) != nullptr; }, 60000) ||
        !Answers(window)) {
        std::printf("%-40s did not open\n", editor.name);
        return;
    }
    std::printf("%-40s opened in %7.1f ms\n", editor.name, NowMs() - clicked);
    const HWND list = ListOf(window);
    if (list && WaitUntil([&] { return ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) >= rules; }, 60000)) {
        std::printf("%-40s every rule listed %7.1f ms after the click\n", "", NowMs() - clicked);
    } else {
        std::printf("%-40s the list never reported %d rules\n", "", rules);
    }
    PrintWaits("  main window while it opened", pinger.Waits());
    pinger.Restart();
    const double closing = NowMs();
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    (void)WaitUntil([&] { return !::IsWindow(window) && ::IsWindowEnabled(main) && Answers(main); }, 60000);
    std::printf("%-40s closed in %7.1f ms\n", "", NowMs() - closing);
    PrintWaits("  main window while it closed", pinger.Waits());
}
}  // namespace

int main(int argc, char** argv) {
    const int rules = argc > 1 ? std::max(0, std::atoi(argv[1])) : 10000;
    TempFolder run("pelvane-scale");
    if (!SeedRunFolder(run.Path(), true, rules)) {
        std::printf("could not seed %d rules of each kind\n", rules);
        return 1;
    }
    HelperProcess ordinary;
    if (!ordinary.Start("--stay --window --title \"普通窗口 {n}\" --count 50")) {
        std::printf("could not show the ordinary windows\n");
        return 1;
    }
    std::printf("%d rules of each kind, every monitor on, 50 windows of another program\n", rules);

    PelvaneProcess pelvane;
    const double started = NowMs();
    if (!pelvane.Start(run.Path())) {
        std::printf("Pelvane did not start\n");
        return 1;
    }
    HWND main = nullptr;
    if (!WaitUntil([&] { return (main = pelvane.MainWindow()) != nullptr; }, 60000)) {
        std::printf("no main window\n");
        return 1;
    }
    std::printf("%-40s %7.1f ms after the start\n", "main window made", NowMs() - started);
    Pinger pinger(main);
    if (!pelvane.WaitForStartUp()) {
        std::printf("start-up did not end\n");
        return 1;
    }
    std::printf("%-40s %7.1f ms after the start\n", "start-up sequence ended", NowMs() - started);
    ::Sleep(static_cast<DWORD>(std::max(0.0, 15000 - (NowMs() - started))));
    PrintWaits("main window, first 15 s", pinger.Waits());

    // The CPU at rest is measured without pings, which cost some of their own: bench-monitors.sh.
    pinger.Restart();
    ::Sleep(30000);
    PrintWaits("main window, 30 s at rest", pinger.Waits());

    for (const Editor& editor : {Editor{"popup rule editor", 1, kPopupRuleWindowClass},
                                 Editor{"process rule editor", 2, kProcessRuleWindowClass},
                                 Editor{"web-page rule editor", 4, kWebPageRuleWindowClass}}) {
        MeasureEditor(pelvane, main, pinger, editor, rules);
    }
    return 0;
}
