// Prints how soon Pelvane acts, timer only and with event passes: from this program's CreateWindow
// of a matching 300x200 "#32770" to the WM_CLOSE it gets, from a browser's pop-up page (an
// "IEFrame" frame open) whose title a web-page rule names to its WM_CLOSE, and from a changed
// "Start Page" to the locked page being back; then Pelvane's CPU while this program creates and
// destroys 1,000 windows no rule matches as fast as it can.
//
//   event_latency_bench.exe [windows]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/monitor_state_table.h"
#include "popup/popup_rule_table.h"
#include "store/scoped_table.h"
#include "webpage/web_rule_table.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/closing_clock.h"

namespace {
constexpr char kIeMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kLockedPage[] = "http://locked.example/";
constexpr int kStormWindows = 1000;

// A run folder with one rule for 300x200 dialogs, one for pages titled "测量网页", a locked page,
// and the popup, home-page and web-page monitors on.
bool Seed(const TempFolder& run) {
    {
        PelvaneProcess first;
        if (!first.Start(run.Path()) || !first.WaitForStartUp()) return false;
    }
    {
        const ScopedTable rules(run / "config\\弹窗管理.zqx", kTablePassword);
        if (!rules.IsOpen() || !AddRecord(PopupRuleValues({"", "#32770", std::nullopt, "300x200", "测量", 0}))) return false;
    }
    {
        const ScopedTable rules(run / "config\\网页管理.zqx", kTablePassword);
        if (!rules.IsOpen() || !AddRecord(WebPageRuleValues({"测量网页", 0, "网页测量"}))) return false;
    }
    const ScopedTable state(run / "config\\config.zqx", kTablePassword);
    return state.IsOpen() && ModifyRecord({true, false, true, std::string(kLockedPage), true, true});
}

std::vector<double> DialogLatencies(int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        // Spread over the timer's period, so that the timer alone gives its average.
        ::Sleep(static_cast<DWORD>((i * 37) % 500));
        const double start = NowMs();
        const HWND dialog = ::CreateWindowExA(0, "#32770", "测量窗口", WS_POPUP | WS_VISIBLE, 100 + i % 50, 100, 300, 200,
                                              nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        if (!dialog) continue;
        if (const double closedAt = WaitForClosing(dialog, start, true)) samples.push_back(closedAt - start);
    }
    return samples;
}

// Pop-up pages of a browser whose frame is open, each created with the title a rule names.
std::vector<double> PageLatencies(int count) {
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = ::DefWindowProcA;
    frameClass.hInstance = instance;
    frameClass.lpszClassName = "IEFrame";
    WNDCLASSA pageClass = frameClass;
    pageClass.lpfnWndProc = closing_clock::NotingProcedure;
    pageClass.lpszClassName = "PelvaneBenchPage";
    ::RegisterClassA(&frameClass);
    ::RegisterClassA(&pageClass);
    const HWND frame = ::CreateWindowExA(0, "IEFrame", "浏览器", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, instance,
                                         nullptr);
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        ::Sleep(static_cast<DWORD>((i * 37) % 1000));
        const double start = NowMs();
        const HWND page = ::CreateWindowExA(0, "PelvaneBenchPage", "测量网页 - 广告", WS_POPUP | WS_VISIBLE,
                                            200 + i % 50, 100, 320, 240, nullptr, nullptr, instance, nullptr);
        if (!page) continue;
        if (const double closedAt = WaitForClosing(page, start, false)) samples.push_back(closedAt - start);
    }
    ::DestroyWindow(frame);
    return samples;
}

std::string StartPage(HKEY key) {
    char value[512] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(key, nullptr, "Start Page", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return {};
    return value;
}

std::vector<double> StartPageLatencies(int count) {
    HKEY key = nullptr;
    if (::RegCreateKeyA(HKEY_CURRENT_USER, kIeMain, &key) != ERROR_SUCCESS) return {};
    std::vector<double> samples;
    const std::string hijacker = "http://hijacker.example/";
    for (int i = 0; i < count; ++i) {
        ::Sleep(static_cast<DWORD>((i * 37) % 1000));
        const double start = NowMs();
        ::RegSetValueExA(key, "Start Page", 0, REG_SZ, reinterpret_cast<const BYTE*>(hijacker.c_str()),
                         static_cast<DWORD>(hijacker.size() + 1));
        while (StartPage(key) != kLockedPage && NowMs() - start < 5000) ::Sleep(1);
        if (StartPage(key) == kLockedPage) samples.push_back(NowMs() - start);
    }
    ::RegCloseKey(key);
    return samples;
}

double ProcessCpuMs(DWORD processId) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return 0;
    FILETIME created{}, exited{}, kernel{}, user{};
    ::GetProcessTimes(process, &created, &exited, &kernel, &user);
    ::CloseHandle(process);
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>(static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

// Pelvane's share of a core while this program makes and ends windows no rule matches.
void MeasureStorm(const PelvaneProcess& pelvane) {
    const double cpuBefore = ProcessCpuMs(pelvane.Id());
    const double start = NowMs();
    for (int i = 0; i < kStormWindows; ++i) {
        const HWND window = ::CreateWindowExA(0, "Static", "风暴", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr,
                                              nullptr, ::GetModuleHandleA(nullptr), nullptr);
        PumpMessages();
        ::DestroyWindow(window);
    }
    // Let the last passes run.
    ::Sleep(500);
    const double elapsed = NowMs() - start;
    const double cpu = ProcessCpuMs(pelvane.Id()) - cpuBefore;
    std::printf("%-34s %7.0f ms of CPU in %7.0f ms: %5.1f %% of a core\n", "storm of 1000 windows", cpu, elapsed,
                100.0 * cpu / elapsed);
}

void Measure(bool events, int count) {
    ::SetEnvironmentVariableA("PELVANE_NO_EVENT_PASSES", events ? nullptr : "1");
    TempFolder run;
    if (!Seed(run)) {
        std::printf("could not prepare the run folder\n");
        return;
    }
    PelvaneProcess pelvane;
    if (!pelvane.Start(run.Path()) || !pelvane.WaitForStartUp()) {
        std::printf("Pelvane did not start\n");
        return;
    }
    std::printf("%s\n", events ? "with event passes" : "timers only");
    PrintLatencyFigures("dialog created to WM_CLOSE", DialogLatencies(count));
    PrintLatencyFigures("pop-up page created to WM_CLOSE", PageLatencies(count));
    PrintLatencyFigures("Start Page changed to set back", StartPageLatencies(count));
    MeasureStorm(pelvane);
}
}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    Measure(false, count);
    Measure(true, count);
    return 0;
}
