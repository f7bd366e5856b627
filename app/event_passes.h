#pragma once
// Extra monitor passes when something happens, on top of the timers: a top-level window of
// another program created, shown or renamed (popup and web-page monitors), Internet Explorer's
// settings changed (home-page monitor), a rule's program exited (process monitor). A window
// created or shown is checked at once against the popup and web-page rules, with the decisions of
// a pass (a page that does not show yet is looked at once more a moment later); other events, and bursts of windows, mark a monitor as due, and its pass runs soon after
// on the main window's thread, the same code as a timer pass. Both only while that monitor's timer
// runs. The timers stay the safety net.
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/event_coalescer.h"
#include "app/monitor_host.h"
#include "toolkit/handles.h"

// Posted to the main window by the event sources that run on other threads.
inline constexpr UINT kEventMessage = WM_APP + 0x40;

class EventPasses {
public:
    explicit EventPasses(MonitorPasses& window) : window_(window) {}
    ~EventPasses() { Stop(); }
    EventPasses(const EventPasses&) = delete;
    EventPasses& operator=(const EventPasses&) = delete;

    void Start();
    void Stop();
    // kEventMessage from the main window's procedure.
    void OnEventMessage(WPARAM kind, LPARAM detail);
    // A WM_TIMER of the main window; true when it was a due pass.
    bool OnTimer(UINT_PTR id);
    // The rule programs the process monitor saw running: each one's exit is watched.
    void WatchPrograms(const std::vector<std::uint32_t>& processIds);
    // A window event, from the hook's callback.
    void OnWindowEvent(DWORD event, HWND window);

private:
    // What a process's exit callback posts, and where.
    struct ExitNotice {
        HWND mainWindow;
        std::uint32_t processId;
    };
    // Members go in reverse order: the wait, which may still use the others, first.
    struct ProcessWatch {
        std::unique_ptr<ExitNotice> notice;
        KernelHandle process;
        WaitHandle wait;
    };

    static void CALLBACK ProgramExited(void* notice, BOOLEAN timedOut);
    void MarkDue(LogKind monitor);
    void CheckWindow(HWND window);
    void RecheckSoon(LogKind monitor, HWND window);
    void RecheckWaiting();
    void ArmHomePageNotification();
    void StopWatching(std::uint32_t processId);

    MonitorPasses& window_;
    EventCoalescer coalescer_;
    std::vector<WinEventHookHandle> hooks_;
    RegKeyHandle homePageKey_;
    KernelHandle homePageChanged_;
    WaitHandle homePageWait_;
    std::map<std::uint32_t, ProcessWatch> watches_;
    // Windows an event named that could not be judged yet (a page that does not show yet), each
    // looked at once more shortly: Wine sends no event when a new window shows.
    std::vector<std::pair<LogKind, HWND>> waiting_;
};
