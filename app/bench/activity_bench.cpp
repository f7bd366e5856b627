// Prints what the home page's activity panel costs with each activity log at a million records:
// the reading of the logs' ends it does at start-up (timed here, in this process), how soon Pelvane
// answers after its start, and the main window's longest wait while a storm of 1,000 matching
// pop-ups a minute is closed, counted, logged and shown. The logs are made once in
// "activity_bench_run" beside this program and kept for the next run. Another Pelvane.exe (an
// older build, say) can be given to compare with.
//
//   activity_bench.exe [records per log] [Pelvane.exe] [storm seconds] [hidden]
//
// "hidden" hides the main window during the storm, as when Pelvane sits in the tray: what the
// panel's drawing costs is then left out.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/monitor_state_table.h"
#include "logs/activity_summary.h"
#include "logs/log_tables.h"
#include "logs/log_time.h"
#include "popup/popup_rule_table.h"
#include "store/scoped_table.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/activity_seeding.h"
#include "tests/helpers/clock.h"
#include "tests/helpers/window_pinger.h"
#include "toolkit/files.h"

namespace {
constexpr int kDays = 14;
constexpr int kStarts = 5;
constexpr DWORD kStormGapMs = 60;  // 1,000 a minute
constexpr char kStormTitle[] = "活动面板风暴广告";
constexpr char kStormClass[] = "PelvaneActivityStorm";

std::string BenchFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\')) + "\\activity_bench_run";
}

int Today() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return DayNumber(now.wYear, now.wMonth, now.wDay);
}

void PrintReading(const std::string& run) {
    double total = 0;
    for (const ActivityLog& log : ActivityLogs()) {
        ActivitySummary summary(24);
        const double started = NowMs();
        const int read = ReadLogActivity(log.kind, run + log.file, Today(), summary);
        const double took = NowMs() - started;
        total += took;
        std::printf("reading the end of %-20s %7d records read in %7.2f ms\n", log.file, read, took);
    }
    std::printf("%-49s %7.2f ms\n", "reading all four", total);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// From the launch to the first message the main window answers: its start-up runs in its creation,
// so that is when the user can use it.
void PrintStartUp(const std::string& run, const std::string& exe) {
    std::vector<double> answered;
    for (int i = 0; i < kStarts; ++i) {
        if (!::CopyFileA(exe.c_str(), (run + "\\Pelvane.exe").c_str(), FALSE)) return;
        PelvaneProcess pelvane;
        const double started = NowMs();
        if (!pelvane.Start(run)) return;
        HWND main = nullptr;
        while (!(main = pelvane.MainWindow()) && NowMs() - started < 30000) ::Sleep(1);
        DWORD_PTR result = 0;
        if (!main || !::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) return;
        answered.push_back(NowMs() - started);
        if (!pelvane.WaitForStartUp()) return;
        pelvane.Kill();
        ::Sleep(500);
    }
    std::printf("start-up, launch to first answer: median %.0f ms, fastest %.0f ms of %d starts\n", Median(answered),
                *std::min_element(answered.begin(), answered.end()), kStarts);
}

bool AddStormRule(const std::string& run) {
    ::CreateDirectoryA((run + "\\config").c_str(), nullptr);
    ::DeleteFileA((run + kPopupRuleFile).c_str());
    CreatePopupRuleTableIfMissing(run + kPopupRuleFile);
    {
        const ScopedTable rules(run + kPopupRuleFile, kTablePassword);
        if (!rules.IsOpen() || !AddRecord(PopupRuleValues({kStormTitle, "", std::nullopt, std::nullopt, "风暴", 0}))) {
            return false;
        }
    }
    CreateMonitorStateIfMissing(run + kMonitorStateFile);
    const ScopedTable state(run + kMonitorStateFile, kTablePassword);
    return state.IsOpen() && ModifyRecord({true, false, false, std::string(), false, false});
}

int g_destroyed = 0;

LRESULT CALLBACK StormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) ++g_destroyed;
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// One matching pop-up every 60 ms for `seconds`, each closed by Pelvane's WM_CLOSE.
int RunStorm(int seconds) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = StormProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kStormClass;
    ::RegisterClassA(&windowClass);
    int made = 0;
    const double end = NowMs() + seconds * 1000.0;
    double next = NowMs();
    while (NowMs() < end) {
        if (NowMs() >= next) {
            ::CreateWindowExA(0, kStormClass, kStormTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                              nullptr, ::GetModuleHandleA(nullptr), nullptr);
            ++made;
            next += kStormGapMs;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    }
    return made;
}

void PrintStorm(const std::string& run, const std::string& exe, int seconds, bool hidden) {
    if (!::CopyFileA(exe.c_str(), (run + "\\Pelvane.exe").c_str(), FALSE) || !AddStormRule(run)) return;
    PelvaneProcess pelvane;
    if (!pelvane.Start(run)) return;
    const HWND main = pelvane.WaitForStartUp();
    if (!main) return;
    if (hidden) ::ShowWindowAsync(main, SW_HIDE);
    ::Sleep(1000);
    int made = 0;
    std::vector<double> waits;
    {
        Pinger pinger(main);
        made = RunStorm(seconds);
        ::Sleep(1000);
        waits = pinger.Waits();
    }
    pelvane.Kill();
    std::sort(waits.begin(), waits.end());
    const double p99 = waits.empty() ? 0 : waits[waits.size() * 99 / 100];
    std::printf(
        "storm of %d pop-ups in %d s (%d destroyed, window %s): main window's longest wait %.1f ms, 99th "
        "percentile %.1f ms, %zu pings\n",
        made, seconds, g_destroyed, hidden ? "hidden" : "shown", waits.empty() ? 0 : waits.back(), p99, waits.size());
}
}  // namespace

int main(int argc, char** argv) {
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const std::string exe = argc > 2 ? argv[2] : PELVANE_EXE;
    const int stormSeconds = argc > 3 ? std::atoi(argv[3]) : 60;
    const bool hidden = argc > 4 && std::string(argv[4]) == "hidden";
    const std::string run = BenchFolder();
    (void)CreateFolder(run);
    int recent = 0;
    for (int day = 0; day < kDays; ++day) recent += SeededCount(day, LogKind::Popup);
    std::printf("logs of %d records each (the last %d days' activity after them), Pelvane: %s\n", records, kDays,
                exe.c_str());
    const double seeding = NowMs();
    if (!SeedActivityLogs(run, kDays, std::max(0, records - recent))) {
        std::printf("the logs could not be written\n");
        return 1;
    }
    std::printf("logs ready in %.0f ms\n", NowMs() - seeding);
    PrintReading(run);
    PrintStartUp(run, exe);
    if (stormSeconds > 0) PrintStorm(run, exe, stormSeconds, hidden);
    return 0;
}
