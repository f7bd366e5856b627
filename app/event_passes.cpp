#include "app/event_passes.h"

#include <array>

#include "app/monitor_kinds.h"

namespace {
constexpr char kInternetExplorerMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr UINT_PTR kFirstPassTimer = 0xE100;
constexpr UINT_PTR kRecheckTimer = 0xE1F0;
// The shortest period a timer has; a window shows within it after its creation event.
constexpr UINT kRecheckDelay = USER_TIMER_MINIMUM;
// More waiting windows than this are a burst: the pass looks at them all.
constexpr size_t kMostWaiting = 8;
constexpr WPARAM kHomePageChanged = 1;
constexpr WPARAM kProgramExited = 2;
constexpr WPARAM kWindowAppeared = 3;
constexpr std::array<DWORD, 3> kWindowEvents{EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE};

// The hook's callback has no context of its own; there is one main window.
EventPasses* g_listener = nullptr;

std::int64_t NowMs() { return static_cast<std::int64_t>(::GetTickCount64()); }

int IndexOf(LogKind monitor) { return static_cast<int>(monitor); }

void CALLBACK WindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object != OBJID_WINDOW || child != CHILDID_SELF || !window || !g_listener) return;
    g_listener->OnWindowEvent(event, window);
}

// Thread-pool callbacks: they only tell the main window, whose thread does the work.
void CALLBACK HomePageSignalled(void* mainWindow, BOOLEAN) {
    ::PostMessageA(static_cast<HWND>(mainWindow), kEventMessage, kHomePageChanged, 0);
}

}  // namespace

void EventPasses::Start() {
    // Set to compare the timers alone with the event passes (app/bench/event_latency_bench).
    if (::GetEnvironmentVariableA("PELVANE_NO_EVENT_PASSES", nullptr, 0) != 0) return;
    g_listener = this;
    for (const DWORD event : kWindowEvents) {
        hooks_.emplace_back(::SetWinEventHook(event, event, nullptr, WindowEvent, 0, 0,
                                              WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    }
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kInternetExplorerMain, 0, nullptr, 0, KEY_NOTIFY, nullptr, &key,
                          nullptr) == ERROR_SUCCESS) {
        homePageKey_.Reset(key);
        homePageChanged_.Reset(::CreateEventA(nullptr, FALSE, FALSE, nullptr));
        HANDLE wait = nullptr;
        if (homePageChanged_ && ::RegisterWaitForSingleObject(&wait, homePageChanged_.Get(), HomePageSignalled,
                                                              window_.Handle(), INFINITE, WT_EXECUTEDEFAULT)) {
            homePageWait_.Reset(wait);
        }
        ArmHomePageNotification();
    }
}

void EventPasses::Stop() {
    if (g_listener == this) g_listener = nullptr;
    hooks_.clear();
    homePageWait_.Reset();
    homePageChanged_.Reset();
    homePageKey_.Reset();
    watches_.clear();
    waiting_.clear();
    if (window_.Handle()) ::KillTimer(window_.Handle(), kRecheckTimer);
    for (const MonitorKind& monitor : MonitorKinds()) {
        if (window_.Handle()) ::KillTimer(window_.Handle(), kFirstPassTimer + IndexOf(monitor.kind));
    }
}

// A notification fires once; it is armed again after each change.
void EventPasses::ArmHomePageNotification() {
    if (!homePageKey_ || !homePageChanged_) return;
    (void)::RegNotifyChangeKeyValue(homePageKey_.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, homePageChanged_.Get(),
                                    TRUE);
}

void EventPasses::OnWindowEvent(DWORD event, HWND window) {
    // Top-level windows only: a control's events say nothing the monitors look at.
    if (::GetAncestor(window, GA_PARENT) != ::GetDesktopWindow()) return;
    // A title set after the window appeared may match any rule's, and a renaming window may rename
    // often: the coalesced pass looks.
    if (event == EVENT_OBJECT_NAMECHANGE) {
        MarkDue(LogKind::Popup);
        MarkDue(LogKind::WebPage);
        return;
    }
    if (!window_.MonitorRunning(LogKind::Popup) && !window_.MonitorRunning(LogKind::WebPage)) return;
    // Checked from the window procedure, not here: a check waits for WM_CLOSE's answer, during
    // which this callback may be called again.
    ::PostMessageA(window_.Handle(), kEventMessage, kWindowAppeared, reinterpret_cast<LPARAM>(window));
}

void EventPasses::CheckWindow(HWND window) {
    for (const LogKind monitor : {LogKind::Popup, LogKind::WebPage}) {
        if (!window_.MonitorRunning(monitor)) continue;
        if (!coalescer_.MayCheckAtOnce(IndexOf(monitor), NowMs())) {
            MarkDue(monitor);
        } else if (!window_.CheckWindowNow(monitor, window)) {
            RecheckSoon(monitor, window);
        }
    }
}

void EventPasses::RecheckSoon(LogKind monitor, HWND window) {
    if (waiting_.size() >= kMostWaiting) {
        MarkDue(monitor);
        return;
    }
    waiting_.emplace_back(monitor, window);
    ::SetTimer(window_.Handle(), kRecheckTimer, kRecheckDelay, nullptr);
}

// One more look each; a window still not judged is left to the pass.
void EventPasses::RecheckWaiting() {
    ::KillTimer(window_.Handle(), kRecheckTimer);
    const std::vector<std::pair<LogKind, HWND>> waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& [monitor, window] : waiting) {
        if (!window_.MonitorRunning(monitor)) continue;
        if (!coalescer_.MayCheckAtOnce(IndexOf(monitor), NowMs()) || !window_.CheckWindowNow(monitor, window)) {
            MarkDue(monitor);
        }
    }
}

void EventPasses::OnEventMessage(WPARAM kind, LPARAM detail) {
    if (kind == kHomePageChanged) {
        ArmHomePageNotification();
        MarkDue(LogKind::HomePage);
    } else if (kind == kProgramExited) {
        StopWatching(static_cast<std::uint32_t>(detail));
        MarkDue(LogKind::Process);
    } else if (kind == kWindowAppeared) {
        CheckWindow(reinterpret_cast<HWND>(detail));
    }
}

void EventPasses::MarkDue(LogKind monitor) {
    if (!window_.MonitorRunning(monitor)) return;
    if (const std::optional<std::int64_t> delay = coalescer_.MarkDue(IndexOf(monitor), NowMs())) {
        ::SetTimer(window_.Handle(), kFirstPassTimer + IndexOf(monitor), static_cast<UINT>(*delay), nullptr);
    }
}

bool EventPasses::OnTimer(UINT_PTR id) {
    if (id == kRecheckTimer) {
        RecheckWaiting();
        return true;
    }
    for (const MonitorKind& kind : MonitorKinds()) {
        const LogKind monitor = kind.kind;
        if (id != kFirstPassTimer + IndexOf(monitor)) continue;
        ::KillTimer(window_.Handle(), id);
        // Switched off, or its editor opened, since the event: no pass.
        if (!window_.MonitorRunning(monitor)) {
            coalescer_.Cancel(IndexOf(monitor));
            return true;
        }
        window_.RunMonitorPass(monitor);
        coalescer_.PassRan(IndexOf(monitor), NowMs());
        return true;
    }
    return false;
}

void EventPasses::WatchPrograms(const std::vector<std::uint32_t>& processIds) {
    for (const std::uint32_t id : processIds) {
        if (watches_.count(id) != 0) continue;
        ProcessWatch watch;
        watch.process.Reset(::OpenProcess(SYNCHRONIZE, FALSE, id));
        if (!watch.process) continue;
        watch.notice = std::make_unique<ExitNotice>(ExitNotice{window_.Handle(), id});
        HANDLE wait = nullptr;
        if (!::RegisterWaitForSingleObject(&wait, watch.process.Get(), ProgramExited, watch.notice.get(), INFINITE,
                                           WT_EXECUTEONLYONCE)) {
            continue;
        }
        watch.wait.Reset(wait);
        watches_.emplace(id, std::move(watch));
    }
}

void CALLBACK EventPasses::ProgramExited(void* notice, BOOLEAN) {
    const auto& exit = *static_cast<const ExitNotice*>(notice);
    ::PostMessageA(exit.mainWindow, kEventMessage, kProgramExited, static_cast<LPARAM>(exit.processId));
}

void EventPasses::StopWatching(std::uint32_t processId) { watches_.erase(processId); }
