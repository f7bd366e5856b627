/*
 * Creates the main window and drives the program from its window procedure. It handles start-up in
 * WM_CREATE, the timers and events that run each monitor's pass, the hotkey, the tray, menu
 * commands, control clicks, and teardown in WM_DESTROY. Create registers the class and creates the
 * window hidden. MsgCreate builds the form, stops if another instance runs, then sets up the
 * window, tray, frame and data, and sets started_ last. Each monitor's timer period lives in
 * periods_, where a nonzero entry means that monitor runs.
 */
#include "app/main_window.h"

#include "app/app_constants.h"
#include "app/data_folders.h"
#include "app/editor_hosts.h"
#include "app/hotkey.h"
#include "app/main_menus.h"
#include "app/main_window_controls.h"
#include "app/resources/resource_ids.h"
#include "toolkit/toolkit_start.h"
#include "app/monitor_state_table.h"
#include "app/monitor_switches.h"
#include "app/settings.h"
#include "toolkit/settings_file.h"
#include "app/single_instance.h"
#include "app/skin_files.h"
#include "app/tray_icon.h"
#include "homepage/home_page_monitor.h"
#include "logs/activity_log.h"
#include "logs/log_viewer.h"
#include "popup/popup_monitor.h"
#include "popup/popup_rule_list.h"
#include "popup/popup_rule_table.h"
#include "process/process_monitor.h"
#include "process/process_rule_list.h"
#include "process/process_rule_table.h"
#include "toolkit/files.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"
#include "toolkit/window_placement.h"
#include "webpage/web_page_monitor.h"
#include "webpage/web_page_rule_list.h"
#include "webpage/web_rule_table.h"
#include "windows/form_window.h"
#include "windows/main_window_layout.h"

static_assert(IDI_PELVANE == kProgramIconResource, "the toolkit's windows show the program's icon");

namespace {
constexpr char kMainWindowClass[] = "PelvaneMainWindow";

constexpr char kTrimTimer[] = "软件内存优化_时钟";

bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.style = CS_DBLCLKS;  // for the frame
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kMainWindowClass;
    wc.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_PELVANE));
    return ::RegisterClassExA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

UINT QuitMessage() {
    // The id is registered once and cached; a failed registration gives 0, which HandleMessage
    // guards against.
    static const UINT id = ::RegisterWindowMessageA(kQuitMessageName);
    return id;
}

UINT TimerPeriodMessage() {
    static const UINT id = ::RegisterWindowMessageA(kTimerPeriodMessageName);
    return id;
}

}  // namespace

// Passing -1 for both sizes asks Windows to remove as many pages as it can from the process's
// working set.
void TrimWorkingSet() {
    ::SetProcessWorkingSetSize(::GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

bool MainWindow::Create(HINSTANCE instance, const StartOptions& options) {
    options_ = options;
    if (!RegisterMainWindowClass(instance, &MainWindow::WindowProc)) return false;
    // Borderless: the skinned frame draws the title bar. Created hidden; the start-up sequence
    // decides whether it shows. The layout sets the client size.
    ::CreateWindowExA(0, kMainWindowClass, "", WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU | WS_CLIPCHILDREN,
                      CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
    // The result of CreateWindowExA is not used; hwnd_ and started_ are checked instead. Because
    // started_ is set only at the end of MsgCreate, any failed start-up makes Create return false.
    return hwnd_ != nullptr && started_;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The form's own handling comes first, and only the messages it leaves reach the rest.
    if (HandleFormMessage(message, wParam, lParam, result)) return result;
    // The registered ids are known only at run time, so they are compared before the switch. The
    // != 0 test matters because PopUpMenu posts WM_NULL (0), which would otherwise match an id
    // that failed to register.
    if (message == QuitMessage() && message != 0) {
        ::DestroyWindow(hwnd_);
        return 0;
    }
    if (message == TaskbarCreatedMessage() && message != 0) {
        // The taskbar was recreated and lost the icon, so the icon is put back unless the hotkey
        // hid it.
        if (!trayHiddenByHotkey_) ApplyTrayIconSetting(hwnd_);
        return 0;
    }
    if (message == TimerPeriodMessage() && message != 0) {
        SetRunningTimerPeriod(static_cast<size_t>(wParam), static_cast<UINT>(lParam));
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        // Returning -1 makes CreateWindowExA fail and destroy the window.
        return MsgCreate() ? 0 : -1;
    case WM_COMMAND:
        MsgCommand(wParam, lParam);
        return 0;
    case WM_DESTROY:
        MsgDestroy();
        return 0;
    case WM_TIMER:
        // A timer that events_ does not claim is one of the window's own.
        if (!events_.OnTimer(wParam)) MsgTimer(wParam);
        return 0;
    case kEventMessage:
        events_.OnEventMessage(wParam, lParam);
        return 0;
    case WM_HOTKEY:
        MsgHotkey(static_cast<int>(wParam));
        return 0;
    case kTrayMessage:
        HandleTrayEvent(*this, lParam);
        return 0;
    case kFormMouseMessage:
        // Form mouse messages carry the control id in wParam and the mouse message in lParam; only
        // a button release opens a log.
        if (static_cast<UINT>(lParam) == WM_LBUTTONUP) OnLabelReleased(form_.NameOfId(static_cast<int>(wParam)));
        return 0;
    default:
        return ::DefWindowProcA(hwnd_, message, wParam, lParam);
    }
}

bool MainWindow::MsgCreate() {
    if (!BuildForm(hwnd_, MainWindowLayout(), form_)) return false;
    WarnIfRunFolderUnwritable();
    CreateDataFoldersIfMissing();
    (void)hotkey_.Register(hwnd_);
    if (AnotherInstanceRuns(instanceMutex_)) {
        ShowAlreadyRunningMessage();
        return false;  // CreateWindow fails and the window is destroyed
    }
    // Started with /S, the window stays hidden.
    if (!options_.silent) ShowCentred();
    ::SetWindowTextA(hwnd_, kMainWindowTitle);
    ApplyTrayIconSetting(hwnd_);
    HearTaskbarCreated(hwnd_);
    frame_.Attach();
    PrepareData();
    activity_.Start();
    events_.Start();
    started_ = true;
    return true;
}

void MainWindow::PrepareData() {
    CreateMonitorStateIfMissing(RunPath(kMonitorStateFile));
    LoadMonitorState(*this);
    // Each kind's count is read back from its count label after LoadMonitorState.
    for (const MonitorKind& kind : MonitorKinds()) Count(kind.kind) = ActionCount(Control(kind.countLabel));
    ShowCountAtStartup(LogKind::HomePage, Count(LogKind::HomePage));
    // Each rule table is created if missing before its rules are loaded.
    CreatePopupRuleTableIfMissing(RunPath(kPopupRuleFile));
    ReloadRules(LogKind::Popup);
    ShowCountAtStartup(LogKind::Popup, Count(LogKind::Popup));
    CreateProcessRuleTableIfMissing(RunPath(kProcessRuleFile));
    ReloadRules(LogKind::Process);
    ShowCountAtStartup(LogKind::Process, Count(LogKind::Process));
    CreateWebRuleTableIfMissing(RunPath(kWebRuleFile));
    ReloadRules(LogKind::WebPage);
    ShowCountAtStartup(LogKind::WebPage, Count(LogKind::WebPage));
    RefreshMonitorStatus(*this);
    SetTrimPeriod(kTrimPeriod);
    TrimWorkingSet();
    FollowAutostartSwitch(IsSettingOn(setting::kGeneral, setting::kAutostart));
    if (IsSettingOn(setting::kGeneral, setting::kAlwaysOnTop)) SetAlwaysOnTop(*this, true);
}

void MainWindow::MsgCommand(WPARAM wParam, LPARAM lParam) {
    // An lParam of 0 means a menu or an accelerator; only a HIWORD of 0, a menu item, is run.
    if (lParam == 0) {
        if (HIWORD(wParam) == 0) RunMenuItem(*this, form_.MenuItemName(LOWORD(wParam)));
        return;
    }
    const WORD code = HIWORD(wParam);
    if (code != BN_CLICKED && code != STN_CLICKED) return;
    OnControlClicked(form_.NameOfId(LOWORD(wParam)));
}

void MainWindow::OnControlClicked(std::string_view name) {
    for (const MonitorKind& kind : MonitorKinds()) {
        if (name != kind.switchButton || kind.kind == LogKind::HomePage) continue;
        // The home-page switch is skipped here, because it gets its own toggle below.
        return ToggleMonitor(*this, kind.kind);
    }
    if (name == main_control::kHomePageSwitch) {
        ToggleHomeMonitor(*this);
    } else if (name == main_control::kOneKeyButton) {
        TurnAllMonitorsOn(*this);
    } else if (name == "图形按钮1") {
        frame_.Navigate(1);
    } else if (name == "图形按钮2") {
        frame_.Navigate(2);
    } else if (name == "图形按钮3") {
        frame_.Navigate(3);
    } else if (name == "图形按钮4") {
        frame_.Navigate(4);
    }
}

bool MainWindow::OpenHomePageLockWindow() { return RunHomePageLock(*this); }

// A count label opens its log when the button is released over it.
void MainWindow::OnLabelReleased(std::string_view name) {
    for (const MonitorKind& kind : MonitorKinds()) {
        if (name == kind.countLabel) {
            (void)OpenLogViewer(kind.kind);
            return;
        }
    }
}

bool MainWindow::OpenLogViewer(LogKind kind, int selectedRecord) {
    return RunLogViewer(kind, hwnd_, Count(kind), CurrentSkinFile(), selectedRecord);
}

void MainWindow::MsgDestroy() {
    events_.Stop();
    activity_.Stop();
    // Only a full start-up rewrites autostart and removes the tray icon; a second instance stops
    // before adding the icon.
    if (started_ && IsSettingOn(setting::kGeneral, setting::kAutostart)) FollowAutostartSwitch(true);
    hotkey_.Unregister();
    if (started_) RemoveTrayIcon(hwnd_);
    // These are the properties that RunNamedTimer sets for running timers.
    for (const MonitorKind& kind : MonitorKinds()) ::RemovePropA(hwnd_, kind.timer);
    ::RemovePropA(hwnd_, kTrimTimer);
    ::PostQuitMessage(0);
}

void MainWindow::MsgTimer(UINT_PTR id) {
    for (const MonitorKind& kind : MonitorKinds()) {
        // Timer ids come from the form by name, so each monitor timer maps back to its kind.
        if (id == form_.TimerId(kind.timer)) return RunMonitorPass(kind.kind);
    }
    if (id == form_.TimerId(kTrimTimer)) TrimWorkingSet();
}

// A timer's pass and an event's pass are the same code.
void MainWindow::RunMonitorPass(LogKind kind) {
    switch (kind) {
    case LogKind::Popup:
        return PopupMonitorTick(popupRules_, Count(LogKind::Popup), pendingCloses_);
    case LogKind::Process:
        // The process pass returns programs to watch, which events_ then follows.
        return events_.WatchPrograms(ProcessMonitorTick(processRules_, Count(LogKind::Process)));
    case LogKind::WebPage:
        return WebPageMonitorTick(webPageRules_, Count(LogKind::WebPage));
    case LogKind::HomePage:
        return HomePageMonitorTick(lockedPage_, Count(LogKind::HomePage));
    }
}

// The popup kind always reports true, the web-page kind reports its check's result, and the other
// kinds report false.
bool MainWindow::CheckWindowNow(LogKind kind, HWND window) {
    switch (kind) {
    case LogKind::Popup:
        CheckWindowForPopupRules(popupRules_, Count(LogKind::Popup), pendingCloses_, window);
        return true;
    case LogKind::WebPage:
        return CheckWindowForWebPageRules(webPageRules_, Count(LogKind::WebPage), window);
    default:
        return false;
    }
}

// A period of 0 means the timer is stopped, as SetTimerPeriod records it.
bool MainWindow::MonitorRunning(LogKind kind) const { return periods_[static_cast<size_t>(kind)] != 0; }

void MainWindow::ReloadRules(LogKind kind) {
    // A kind with no rule list control loads its rules with a null list.
    const HWND list = KindOf(kind).ruleList ? Control(KindOf(kind).ruleList) : nullptr;
    switch (kind) {
    case LogKind::Popup:
        popupRules_ = LoadPopupRules(list);
        return;
    case LogKind::Process:
        processRules_ = LoadProcessRules(list);
        return;
    case LogKind::WebPage:
        webPageRules_ = LoadWebPageRules(list);
        return;
    case LogKind::HomePage:
        return;
    }
}

void MainWindow::SetLockedPage(const std::string& page) {
    lockedPage_ = page;
    SetControlText(Control(main_control::kLockedPage), page);
}

// Automation may lengthen or shorten a running timer (a test shows the event passes alone at
// work); a stopped one stays stopped.
// The timers count as the monitors' kinds, then the trim timer.
void MainWindow::SetRunningTimerPeriod(size_t timer, UINT period) {
    // A zero period is refused, so this path never stops a timer. Timer periods_.size() sets the
    // trim timer, and any larger number is ignored.
    if (period == 0) return;
    if (timer == periods_.size()) return SetTrimPeriod(period);
    if (timer > periods_.size()) return;
    const auto kind = static_cast<LogKind>(timer);
    if (MonitorRunning(kind)) SetTimerPeriod(kind, period);
}

void MainWindow::MsgHotkey(int id) {
    // Id 0 is refused, so a message carrying 0 never matches when no hotkey is registered.
    if (id == 0 || id != hotkey_.Id()) return;
    // The window the user has to finish first comes forward, never the disabled main window.
    if (BringModalWindowToFront()) return;
    // The hotkey toggles. A visible window is hidden along with its tray icon; otherwise the
    // window is shown and the tray setting is applied again. The flag also keeps TaskbarCreated
    // from restoring the icon while the window is hidden.
    trayHiddenByHotkey_ = ::IsWindowVisible(hwnd_) != FALSE;
    if (trayHiddenByHotkey_) {
        ::ShowWindow(hwnd_, SW_HIDE);
        RemoveTrayIcon(hwnd_);
    } else {
        ShowCentred();
        ApplyTrayIconSetting(hwnd_);
    }
}

// Centred on its monitor's work area at its restored size: a minimised window's own rectangle is
// the small one of its icon.
void MainWindow::ShowCentred() {
    const SIZE size = RestoredSize(hwnd_);
    const POINT at = CentreInArea(WorkAreaOf(hwnd_), size);
    ::ShowWindow(hwnd_, SW_RESTORE);
    ::SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

namespace {
// Runs the named timer at `period` ms, or stops it (0). The running periods are readable from
// outside, by automation and the end-to-end tests, as window properties named after the timers;
// nothing in the program reads them.
void RunNamedTimer(HWND window, const BuiltForm& form, const char* name, UINT period) {
    const UINT_PTR id = form.TimerId(name);
    // The property holds the period itself cast to a handle; for example, 500 ms is stored as the
    // handle value 500.
    if (period == 0) {
        ::KillTimer(window, id);
        ::RemovePropA(window, name);
    } else {
        ::SetTimer(window, id, period, nullptr);
        ::SetPropA(window, name, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(period)));
    }
}
}  // namespace

void MainWindow::SetTimerPeriod(LogKind kind, UINT period) {
    // Recording the period first keeps MonitorRunning in step with the timer.
    periods_[static_cast<size_t>(kind)] = period;
    RunNamedTimer(hwnd_, form_, KindOf(kind).timer, period);
}

// The trim timer has no periods_ entry, so MonitorRunning never sees it.
void MainWindow::SetTrimPeriod(UINT period) { RunNamedTimer(hwnd_, form_, kTrimTimer, period); }
