#include "app/main_window.h"

#include <array>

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

constexpr std::array<const char*, 5> kTimerNames{"弹窗监控_时钟", "进程监控_时钟", "主页监控_时钟", "网页监控_时钟",
                                                 "软件内存优化_时钟"};

struct CountLabel {
    LogKind kind;
    const char* label;
};
constexpr std::array<CountLabel, 4> kCountLabels{{
    {LogKind::Popup, "弹窗关闭数量_标签"},
    {LogKind::Process, "进程关闭数量_标签"},
    {LogKind::HomePage, "已保护主页数量_标签"},
    {LogKind::WebPage, "已关闭网页数量_标签"},
}};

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
    static const UINT id = ::RegisterWindowMessageA(kQuitMessageName);
    return id;
}

UINT TimerPeriodMessage() {
    static const UINT id = ::RegisterWindowMessageA(kTimerPeriodMessageName);
    return id;
}

HWND CountLabelOf(const MainWindow& window, LogKind kind) {
    for (const CountLabel& count : kCountLabels) {
        if (count.kind == kind) return window.Control(count.label);
    }
    return nullptr;
}
}  // namespace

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
    return hwnd_ != nullptr && started_;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFormMessage(message, wParam, lParam, result)) return result;
    if (message == QuitMessage() && message != 0) {
        ::DestroyWindow(hwnd_);
        return 0;
    }
    if (message == TaskbarCreatedMessage() && message != 0) {
        if (!trayHiddenByHotkey_) ApplyTrayIconSetting(hwnd_);
        return 0;
    }
    if (message == TimerPeriodMessage() && message != 0) {
        SetRunningTimerPeriod(static_cast<size_t>(wParam), static_cast<UINT>(lParam));
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        return MsgCreate() ? 0 : -1;
    case WM_COMMAND:
        MsgCommand(wParam, lParam);
        return 0;
    case WM_DESTROY:
        MsgDestroy();
        return 0;
    case WM_TIMER:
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
    ShowCountAtStartup(LogKind::HomePage, CountLabelOf(*this, LogKind::HomePage));
    CreatePopupRuleTableIfMissing(RunPath(kPopupRuleFile));
    LoadPopupRuleList(Control(main_control::kPopupRules));
    ShowCountAtStartup(LogKind::Popup, CountLabelOf(*this, LogKind::Popup));
    CreateProcessRuleTableIfMissing(RunPath(kProcessRuleFile));
    LoadProcessRuleList(Control(main_control::kProcessRules));
    ShowCountAtStartup(LogKind::Process, CountLabelOf(*this, LogKind::Process));
    CreateWebRuleTableIfMissing(RunPath(kWebRuleFile));
    LoadWebPageRuleList(Control(main_control::kWebPageRules));
    ShowCountAtStartup(LogKind::WebPage, CountLabelOf(*this, LogKind::WebPage));
    RefreshMonitorStatus(*this);
    SetTimerPeriod(MainTimer::TrimMemory, kTrimPeriod);
    TrimWorkingSet();
    FollowAutostartSwitch(IsSettingOn(setting::kGeneral, setting::kAutostart));
    if (IsSettingOn(setting::kGeneral, setting::kAlwaysOnTop)) SetAlwaysOnTop(*this, true);
}

void MainWindow::MsgCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) {
        if (HIWORD(wParam) == 0) RunMenuItem(*this, form_.MenuItemName(LOWORD(wParam)));
        return;
    }
    const WORD code = HIWORD(wParam);
    if (code != BN_CLICKED && code != STN_CLICKED) return;
    OnControlClicked(form_.NameOfId(LOWORD(wParam)));
}

void MainWindow::OnControlClicked(std::string_view name) {
    if (name == main_control::kPopupSwitch) {
        ToggleMonitor(*this, Monitor::Popup);
    } else if (name == main_control::kProcessSwitch) {
        ToggleMonitor(*this, Monitor::Process);
    } else if (name == main_control::kWebPageSwitch) {
        ToggleMonitor(*this, Monitor::WebPage);
    } else if (name == main_control::kHomePageSwitch) {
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
    for (const CountLabel& count : kCountLabels) {
        if (name == count.label) {
            (void)OpenLogViewer(count.kind);
            return;
        }
    }
}

HWND MainWindow::CounterLabel(LogKind kind) const { return CountLabelOf(*this, kind); }

bool MainWindow::OpenLogViewer(LogKind kind) {
    return RunLogViewer(kind, hwnd_, CountLabelOf(*this, kind), CurrentSkinFile());
}

void MainWindow::MsgDestroy() {
    events_.Stop();
    activity_.Stop();
    if (started_ && IsSettingOn(setting::kGeneral, setting::kAutostart)) FollowAutostartSwitch(true);
    hotkey_.Unregister();
    if (started_) RemoveTrayIcon(hwnd_);
    for (const char* name : kTimerNames) ::RemovePropA(hwnd_, name);
    ::PostQuitMessage(0);
}

void MainWindow::MsgTimer(UINT_PTR id) {
    for (const MainTimer timer : {MainTimer::Popup, MainTimer::Process, MainTimer::HomePage, MainTimer::WebPage,
                                  MainTimer::TrimMemory}) {
        if (id == TimerIdOf(timer)) return RunMonitorPass(timer);
    }
}

// A timer's pass and an event's pass are the same code.
void MainWindow::RunMonitorPass(MainTimer timer) {
    switch (timer) {
    case MainTimer::Popup:
        return PopupMonitorTick(Control(main_control::kPopupRules), CountLabelOf(*this, LogKind::Popup), pendingCloses_);
    case MainTimer::Process:
        return events_.WatchPrograms(
            ProcessMonitorTick(Control(main_control::kProcessRules), CountLabelOf(*this, LogKind::Process)));
    case MainTimer::WebPage:
        return WebPageMonitorTick(Control(main_control::kWebPageRules), CountLabelOf(*this, LogKind::WebPage));
    case MainTimer::HomePage:
        return HomePageMonitorTick(Control(main_control::kLockedPage), CountLabelOf(*this, LogKind::HomePage));
    case MainTimer::TrimMemory:
        return TrimWorkingSet();
    }
}

bool MainWindow::CheckWindowNow(MainTimer timer, HWND window) {
    switch (timer) {
    case MainTimer::Popup:
        CheckWindowForPopupRules(Control(main_control::kPopupRules), CountLabelOf(*this, LogKind::Popup), pendingCloses_,
                                 window);
        return true;
    case MainTimer::WebPage:
        return CheckWindowForWebPageRules(Control(main_control::kWebPageRules),
                                          CountLabelOf(*this, LogKind::WebPage), window);
    default:
        return false;
    }
}

bool MainWindow::MonitorRunning(MainTimer timer) const {
    return hwnd_ && ::GetPropA(hwnd_, kTimerNames[static_cast<size_t>(timer)]) != nullptr;
}

// Automation may lengthen or shorten a running timer (a test shows the event passes alone at
// work); a stopped one stays stopped.
void MainWindow::SetRunningTimerPeriod(size_t timer, UINT period) {
    if (timer >= kTimerNames.size() || period == 0) return;
    const auto which = static_cast<MainTimer>(timer);
    if (MonitorRunning(which)) SetTimerPeriod(which, period);
}

UINT_PTR MainWindow::TimerIdOf(MainTimer timer) const {
    return form_.TimerId(kTimerNames[static_cast<size_t>(timer)]);
}

void MainWindow::MsgHotkey(int id) {
    if (id == 0 || id != hotkey_.Id()) return;
    // The window the user has to finish first comes forward, never the disabled main window.
    if (BringModalWindowToFront()) return;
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

void MainWindow::SetTimerPeriod(MainTimer timer, UINT period) {
    const char* name = kTimerNames[static_cast<size_t>(timer)];
    const UINT_PTR id = TimerIdOf(timer);
    if (period == 0) {
        ::KillTimer(hwnd_, id);
    } else {
        ::SetTimer(hwnd_, id, period, nullptr);
    }
    // The running periods, readable from outside by automation and the end-to-end tests.
    if (period == 0) {
        ::RemovePropA(hwnd_, name);
    } else {
        ::SetPropA(hwnd_, name, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(period)));
    }
}
