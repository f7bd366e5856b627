// Prints what Pelvane counts of a storm of pop-ups: windows offered (created here, each matching one
// of Pelvane's closing rules, one rule a title), destroyed (by the WM_CLOSE Pelvane sent or posted),
// counted ("窗口数量") and logged (records of "\log\窗口日志.edb"). First a burst of windows within
// a second, then windows made again 50 ms after each closing for a while. Each window takes a few
// milliseconds over its WM_CLOSE, as a program does that saves something first: more windows than
// one tick's wait for answers can cover.
//
//   popup_storm_bench.exe [burst windows] [steady windows] [steady seconds] [close work ms]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/monitor_state_table.h"
#include "popup/popup_rule_table.h"
#include "store/scoped_table.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/clock.h"
#include "toolkit/ini_file.h"
#include "toolkit/number_text.h"

namespace {
constexpr char kStormClass[] = "PelvaneStormAd";
constexpr UINT_PTR kRemakeTimer = 1;
constexpr UINT kRemakeDelayMs = 50;

struct Storm {
    int offered = 0;
    int destroyed = 0;
    bool remaking = false;
    DWORD closeWorkMs = 10;
};
Storm g_storm;
int g_rules = 1;
HWND g_timerWindow = nullptr;

std::string TitleOf(int number) { return "风暴弹窗" + std::to_string(number); }

// Titles go round the rules: window n has the title of rule n modulo their number.
void MakeWindow(int rules) {
    const std::string title = TitleOf(g_storm.offered % rules + 1);
    if (::CreateWindowExA(0, kStormClass, title.c_str(), WS_POPUP | WS_VISIBLE, 20 + g_storm.offered % 40 * 10, 20, 120,
                          80, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr)) {
        ++g_storm.offered;
    }
}

LRESULT CALLBACK StormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ::Sleep(g_storm.closeWorkMs);
        ::DestroyWindow(window);
        ++g_storm.destroyed;
        // One timer a closing: the window comes back 50 ms later.
        if (g_storm.remaking) ::SetTimer(g_timerWindow, kRemakeTimer + g_storm.destroyed, kRemakeDelayMs, nullptr);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK TimerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        ::KillTimer(window, wParam);
        if (g_storm.remaking) MakeWindow(g_rules);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void PumpFor(double ms) {
    const double end = NowMs() + ms;
    MSG message;
    // The time is checked between messages too: under a storm they never stop coming.
    while (NowMs() < end) {
        while (NowMs() < end && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// A run folder with `count` closing rules for the storm's titles, and only the popup monitor on.
bool Seed(const TempFolder& run, int count) {
    {
        PelvaneProcess first;
        if (!first.Start(run.Path()) || !first.WaitForStartUp()) return false;
    }
    {
        const ScopedTable rules(run / "config\\弹窗管理.zqx", kTablePassword);
        if (!rules.IsOpen()) return false;
        for (int number = 1; number <= count; ++number) {
            if (!AddRecord(PopupRuleValues({TitleOf(number), kStormClass, std::nullopt, std::nullopt, "风暴", 0}))) {
                return false;
            }
        }
    }
    const ScopedTable state(run / "config\\config.zqx", kTablePassword);
    return state.IsOpen() && ModifyRecord({true, false, false, std::string(), false, false});
}

int LoggedRecords(const std::string& log) {
    const ScopedTable table(log);
    return table.IsOpen() ? RecordCount() : -1;
}

// `burst` windows at once, or `steady` windows each made again after its closing for `seconds`.
void Run(const char* what, int windows, double seconds) {
    TempFolder run;
    g_rules = windows;
    if (!Seed(run, windows)) {
        std::printf("could not prepare the run folder\n");
        return;
    }
    PelvaneProcess pelvane;
    if (!pelvane.Start(run.Path()) || !pelvane.WaitForStartUp()) {
        std::printf("Pelvane did not start\n");
        return;
    }
    g_storm = {0, 0, seconds > 0, g_storm.closeWorkMs};
    for (int i = 0; i < windows; ++i) MakeWindow(windows);
    PumpFor(seconds * 1000);
    g_storm.remaking = false;
    // Until every window is gone, then long enough for a few more passes to count what is left.
    const double deadline = NowMs() + 30000;
    while (g_storm.destroyed < g_storm.offered && NowMs() < deadline) PumpFor(50);
    PumpFor(2000);
    const long long counted = LeadingNumber(ReadIniText(run / "config\\config.ini", "记录数量", "窗口数量"));
    std::printf("%-44s offered %5d  destroyed %5d  counted %5lld  logged %5d\n", what, g_storm.offered,
                g_storm.destroyed, counted, LoggedRecords(run / "log\\窗口日志.edb"));
}
}  // namespace

int main(int argc, char** argv) {
    const int burst = argc > 1 ? std::atoi(argv[1]) : 110;
    const int steady = argc > 2 ? std::atoi(argv[2]) : 150;
    const double seconds = argc > 3 ? std::atof(argv[3]) : 15;
    g_storm.closeWorkMs = argc > 4 ? static_cast<DWORD>(std::atoi(argv[4])) : 10;
    WNDCLASSA storm{};
    storm.lpfnWndProc = StormProcedure;
    storm.hInstance = ::GetModuleHandleA(nullptr);
    storm.lpszClassName = kStormClass;
    WNDCLASSA timers{};
    timers.lpfnWndProc = TimerProcedure;
    timers.hInstance = storm.hInstance;
    timers.lpszClassName = "PelvaneStormTimers";
    if (!::RegisterClassA(&storm) || !::RegisterClassA(&timers)) return 1;
    g_timerWindow =
        ::CreateWindowExA(0, timers.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, storm.hInstance, nullptr);
    if (!g_timerWindow) return 1;
    Run(("a burst of " + std::to_string(burst) + " windows").c_str(), burst, 0);
    Run((std::to_string(steady) + " windows made again for " + std::to_string(static_cast<int>(seconds)) + " s")
            .c_str(),
        steady, seconds);
    return 0;
}
