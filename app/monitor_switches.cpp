#include "app/monitor_switches.h"

#include <array>

#include "app/app_constants.h"
#include "app/main_window.h"
#include "app/monitor_state_table.h"
#include "app/run_folder.h"
#include "store/table_store.h"
#include "windows/form_builder.h"

namespace {
struct MonitorSwitch {
    int field;
    MainTimer timer;
    UINT period;
    const char* button;
};

constexpr std::array<MonitorSwitch, 4> kSwitches{{
    {state_field::kPopupOn, MainTimer::Popup, kPopupPeriod, "弹窗监控状态显示_按钮"},
    {state_field::kProcessOn, MainTimer::Process, kProcessPeriod, "进程监控状态显示_按钮"},
    {state_field::kHomeOn, MainTimer::HomePage, kHomePagePeriod, "主页监控状态显示_按钮"},
    {state_field::kWebOn, MainTimer::WebPage, kWebPagePeriod, "网页监控状态显示_按钮"},
}};

constexpr char kLockQuestion[] =
    "未锁定主页，是否立即打开主页管理面板选择喜欢的主页锁定并监控呢？\r\n\r\n"
    "特别说明：在锁定的同时，如果安全软件阻止请允许，并添加到信任区！";

const MonitorSwitch& SwitchOf(Monitor monitor) { return kSwitches[static_cast<size_t>(monitor)]; }

// The state file, open for the length of one operation.
class StateFile {
public:
    StateFile() : path_(RunPath(kMonitorStateFile)), open_(OpenTable(path_, kTablePassword)) {}
    ~StateFile() {
        if (open_) CloseTable(path_);
    }
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;
    [[nodiscard]] bool Open() const { return open_; }

private:
    std::string path_;
    bool open_;
};

void ShowSwitch(MainWindow& window, const MonitorSwitch& monitorSwitch, bool on) {
    SetImageButtonPictures(window.Control(monitorSwitch.button), on ? "switch_on" : "switch_off",
                           on ? "switch_on_hover" : "switch_off_hover");
}

void SetSwitch(MainWindow& window, Monitor monitor, bool on) {
    const MonitorSwitch& monitorSwitch = SwitchOf(monitor);
    ShowSwitch(window, monitorSwitch, on);
    window.SetTimerPeriod(monitorSwitch.timer, on ? monitorSwitch.period : 0);
}

std::vector<FieldValue> OnlyFields(std::initializer_list<std::pair<int, bool>> values) {
    std::vector<FieldValue> record(6);
    for (const auto& [field, value] : values) record[static_cast<size_t>(field - 1)] = value;
    return record;
}

bool AskToLockHomePage(MainWindow& window) {
    return ::MessageBoxA(window.Handle(), kLockQuestion, kNoticeCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
}  // namespace

void LoadMonitorState(MainWindow& window) {
    StateFile state;
    if (!state.Open()) return;
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        SetSwitch(window, static_cast<Monitor>(i), ReadBool(kSwitches[i].field));
    }
    const std::string lockedPage = ReadText(state_field::kLockedPage);
    if (!lockedPage.empty()) SetControlText(window.Control("保护主页_编辑框"), lockedPage);
    SetControlText(window.Control("是否锁定_标签"), ReadBool(state_field::kPageLocked) ? "真" : "假");
}

void ToggleMonitor(MainWindow& window, Monitor monitor) {
    {
        StateFile state;
        if (state.Open()) {
            const MonitorSwitch& monitorSwitch = SwitchOf(monitor);
            const bool on = !ReadBool(monitorSwitch.field);
            (void)ModifyRecord(OnlyFields({{monitorSwitch.field, on}}));
            SetSwitch(window, monitor, on);
        }
    }
    RefreshMonitorStatus(window);
}

void ToggleHomeMonitor(MainWindow& window) {
    {
        StateFile state;
        if (state.Open()) {
            if (ReadBool(state_field::kPageLocked)) {
                const bool on = !ReadBool(state_field::kHomeOn);
                (void)ModifyRecord(OnlyFields({{state_field::kHomeOn, on}, {state_field::kPageLocked, on}}));
                SetSwitch(window, Monitor::HomePage, on);
            } else if (AskToLockHomePage(window)) {
                (void)window.OpenHomePageLockWindow();
            }
        }
    }
    RefreshMonitorStatus(window);
}

void TurnAllMonitorsOn(MainWindow& window) {
    bool lockWindowOpened = false;
    {
        StateFile state;
        if (state.Open()) {
            for (Monitor monitor : {Monitor::Popup, Monitor::Process, Monitor::WebPage}) SetSwitch(window, monitor, true);
            (void)ModifyRecord(OnlyFields({{state_field::kPopupOn, true},
                                           {state_field::kProcessOn, true},
                                           {state_field::kWebOn, true}}));
            if (ReadBool(state_field::kPageLocked)) {
                SetSwitch(window, Monitor::HomePage, true);
                (void)ModifyRecord(OnlyFields({{state_field::kPopupOn, true},
                                               {state_field::kProcessOn, true},
                                               {state_field::kHomeOn, true},
                                               {state_field::kWebOn, true}}));
                ::ShowWindow(window.Control("一键开启_按钮"), SW_HIDE);
            } else if (AskToLockHomePage(window)) {
                lockWindowOpened = window.OpenHomePageLockWindow();
            }
        }
    }
    // The lock window refreshes the status line itself when it closes.
    if (!lockWindowOpened) RefreshMonitorStatus(window);
}

void RefreshMonitorStatus(MainWindow& window) {
    StateFile state;
    if (!state.Open()) return;
    int on = 0;
    for (const MonitorSwitch& monitorSwitch : kSwitches) on += ReadBool(monitorSwitch.field) ? 1 : 0;

    struct Status {
        const char* text;
        COLORREF colour;
        const char* picture;
        bool oneKeyShown;
    };
    static constexpr Status kAll{"所有监控已全部开启，正在保护您上网冲浪", RGB(0, 128, 0), "status_all", false};
    static constexpr Status kNone{"所有监控未开启，您的上网有可能会被打扰", RGB(255, 0, 0), "status_none", true};
    static constexpr Status kSome{"部分监控未开启，您的上网有可能会被打扰", RGB(255, 128, 0), "status_some", true};
    const Status& status = on == 4 ? kAll : on == 0 ? kNone : kSome;

    HWND line = window.Control("一键开启状态_透明标签");
    SetLabelTextColour(line, status.colour);
    SetControlText(line, status.text);
    SetImageButtonPictures(window.Control("一键开启状态_图形按钮"), status.picture, status.picture);
    ::ShowWindow(window.Control("一键开启_按钮"), status.oneKeyShown ? SW_SHOW : SW_HIDE);
}

void RestartMonitorFromState(MainWindow& window, Monitor monitor) {
    StateFile state;
    if (!state.Open()) return;
    const MonitorSwitch& monitorSwitch = SwitchOf(monitor);
    if (ReadBool(monitorSwitch.field)) window.SetTimerPeriod(monitorSwitch.timer, monitorSwitch.period);
}
