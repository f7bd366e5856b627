// Prints where the time goes in one closed pop-up, the way Pelvane checks a window an event names:
// this program makes matching 300x200 "#32770" dialogs one at a time while a second copy of it
// (started with --listen) hooks window events as Pelvane does, posts each to its window, checks
// the window with the popup monitor's own code (CheckPopupWindow) and sends WM_CLOSE. Medians and
// 95th percentiles of: creation to the event's arrival, arrival to its handling, the check up to
// the close being sent, the WM_CLOSE reaching the dialog, and its answer coming back.
//
//   close_path_bench.exe [dialogs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "popup/popup_tick.h"
#include "popup/window_check.h"
#include "tests/helpers/closing_clock.h"
#include "toolkit/handles.h"

namespace {
// Measure creates both named events, and the listener copy opens them. "Ready" says the hooks are
// in place, and "stop" ends the listener's pump.
constexpr char kStopEvent[] = "PelvaneClosePathBenchStop";
constexpr char kReadyEvent[] = "PelvaneClosePathBenchReady";
// The listener posts this to its own window with the event's window handle in lParam, so the check
// runs later from the queue.
constexpr UINT kCheckMessage = WM_APP + 1;

// The listener's side, per dialog: when its event arrived, was handled, its close was sent, and
// the answer came back.
struct ListenerTimes {
    // Zero means "not yet". Arrived and handled keep their first stamp only, while sent and
    // answered are stamped again on each Close.
    double arrived = 0, handled = 0, sent = 0, answered = 0;
};
// operator[] adds an entry for any top-level window an event names, but only entries whose close
// was sent reach the results file.
std::map<HWND, ListenerTimes> g_listened;
HWND g_listenerWindow = nullptr;
PopupRuleSet g_rules;

// Only Close does anything: it stamps the time just before and after WindowCloser's Close. Every
// other action is a no-op, so no counting or logging adds to the timings.
class TimedActions final : public PopupActions {
public:
    CloseAnswer Close(HWND window) override {
        g_listened[window].sent = NowMs();
        const CloseAnswer answer = closer_.Close(window);
        g_listened[window].answered = NowMs();
        return answer;
    }
    void CountWhenGone(HWND, const PopupRuleRow&) override {}
    bool Hide(const PopupRuleRow&) override { return false; }
    void Terminate(const std::string&) override {}
    void LogHidden(const std::string&, const std::string&) override {}
    void CountClosed(const std::string&, const std::string&) override {}

private:
    WindowCloser closer_;
};

void CALLBACK WindowEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    // Only events for the whole window, not its child objects, and only for top-level windows
    // (parent is the desktop) go on to a check.
    if (object != OBJID_WINDOW || child != CHILDID_SELF || !window) return;
    if (::GetAncestor(window, GA_PARENT) != ::GetDesktopWindow()) return;
    // A shown dialog raises both CREATE and SHOW, so it can be posted twice; only the first
    // arrival is kept.
    if (g_listened[window].arrived == 0) g_listened[window].arrived = NowMs();
    ::PostMessageA(g_listenerWindow, kCheckMessage, 0, reinterpret_cast<LPARAM>(window));
}

LRESULT CALLBACK ListenerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCheckMessage) {
        const auto target = reinterpret_cast<HWND>(lParam);
        if (g_listened[target].handled == 0) g_listened[target].handled = NowMs();
        TimedActions actions;
        // Checked with the popup monitor's own code against the one rule below. A match ends in
        // TimedActions::Close.
        CheckPopupWindow(target, g_rules, actions);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

int Listen(const char* resultsPath) {
    // A single rule naming the "#32770" class and "300x200", which every dialog Measure makes
    // fits.
    g_rules = PopupRuleSet({{"", "#32770", "", "300x200", "测量", "关闭"}});
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ListenerProcedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PelvaneClosePathListener";
    ::RegisterClassA(&windowClass);
    // A message-only window: it receives kCheckMessage but is never shown.
    g_listenerWindow = ::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         windowClass.hInstance, nullptr);
    std::vector<WinEventHookHandle> hooks;
    // Out-of-context hooks call back on this thread through its message loop, which is why the
    // pump below is needed. Skipping its own process keeps the listener's windows out.
    for (const DWORD event : {EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW}) {
        hooks.emplace_back(::SetWinEventHook(event, event, nullptr, WindowEvent, 0, 0,
                                             WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    }
    const KernelHandle stop(::OpenEventA(SYNCHRONIZE, FALSE, kStopEvent));
    {
        const KernelHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, kReadyEvent));
        // Missing events mean the listener was started without Measure. "Ready" is set only once
        // the hooks exist, so Measure's first dialog cannot go unseen.
        if (!stop || !ready) return 1;
        ::SetEvent(ready.Get());
    }
    HANDLE waits[] = {stop.Get()};
    while (::MsgWaitForMultipleObjects(1, waits, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) PumpMessages();
    FILE* results = std::fopen(resultsPath, "w");
    if (!results) return 1;
    for (const auto& [window, times] : g_listened) {
        if (times.sent == 0) continue;
        // One line per closed window: the handle as a number, then arrived, handled, sent,
        // answered.
        std::fprintf(results, "%llu %.3f %.3f %.3f %.3f\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                     times.arrived, times.handled, times.sent, times.answered);
    }
    std::fclose(results);
    return 0;
}

// The dialogs' side: when each was created and when its WM_CLOSE arrived.
struct DialogTimes {
    double created = 0, closeArrived = 0;
};
int Measure(int count) {
    // Both events are manual-reset and start unsignalled, and they exist before the listener
    // starts, so its OpenEventA finds them.
    const KernelHandle stop(::CreateEventA(nullptr, TRUE, FALSE, kStopEvent));
    const KernelHandle ready(::CreateEventA(nullptr, TRUE, FALSE, kReadyEvent));
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string resultsPath = std::string(temp) + "close_path_bench.txt";
    std::string commandLine("\"");
    // For example: "…\close_path_bench.exe" --listen "<temp>close_path_bench.txt".
    commandLine.append(exe).append("\" --listen \"").append(resultsPath).append("\"");
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        std::printf("the listener did not start\n");
        return 1;
    }
    const KernelHandle listener(started.hProcess);
    const KernelHandle listenerThread(started.hThread);
    // Waits up to 10 s for the listener's hooks before the first dialog.
    if (::WaitForSingleObject(ready.Get(), 10000) != WAIT_OBJECT_0) {
        std::printf("the listener did not get ready\n");
        return 1;
    }
    std::map<HWND, DialogTimes> dialogs;
    for (int i = 0; i < count; ++i) {
        ::Sleep(static_cast<DWORD>(20 + (i * 7) % 30));
        const double start = NowMs();
        const HWND dialog = ::CreateWindowExA(0, "#32770", "测量窗口", WS_POPUP | WS_VISIBLE, 100 + i % 50, 100, 300, 200,
                                              nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        if (!dialog) continue;
        // A zero from WaitForClosing counts as no close, so such dialogs are left out of every
        // figure.
        if (const double closedAt = WaitForClosing(dialog, start, true)) dialogs[dialog] = {start, closedAt};
    }
    ::SetEvent(stop.Get());
    ::WaitForSingleObject(listener.Get(), 10000);
    FILE* results = std::fopen(resultsPath.c_str(), "r");
    if (!results) {
        std::printf("no results from the listener\n");
        return 1;
    }
    std::vector<double> arrival, queue, check, delivery, answer, total;
    unsigned long long handle = 0;
    ListenerTimes t;
    while (std::fscanf(results, "%llu %lf %lf %lf %lf", &handle, &t.arrived, &t.handled, &t.sent, &t.answered) == 5) {
        const auto dialog = dialogs.find(reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle)));
        // Lines for windows that are not this run's closed dialogs are skipped.
        if (dialog == dialogs.end()) continue;
        const DialogTimes& d = dialog->second;
        // Each figure is one step's gap. For example, created 0, arrived 3, handled 4, sent 5,
        // close received 6 and answered 7 give 3, 1, 1, 1, 1 and a total of 6.
        arrival.push_back(t.arrived - d.created);
        queue.push_back(t.handled - t.arrived);
        check.push_back(t.sent - t.handled);
        delivery.push_back(d.closeArrived - t.sent);
        answer.push_back(t.answered - d.closeArrived);
        total.push_back(d.closeArrived - d.created);
    }
    std::fclose(results);
    ::DeleteFileA(resultsPath.c_str());
    PrintLatencyFigures("created to event arrival", arrival);
    PrintLatencyFigures("arrival to its handling (posted)", queue);
    PrintLatencyFigures("check: facts, index, lookup, size", check);
    PrintLatencyFigures("WM_CLOSE sent to received", delivery);
    PrintLatencyFigures("WM_CLOSE received to answer back", answer);
    PrintLatencyFigures("created to WM_CLOSE received", total);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // "--listen" needs the results path after it. Otherwise argv[1] is the dialog count, at least
    // 1 ("0" gives 1), and 100 by default.
    if (argc > 2 && std::string(argv[1]) == "--listen") return Listen(argv[2]);
    return Measure(argc > 1 ? std::max(1, std::atoi(argv[1])) : 100);
}
