#include "app/monitor_switches.h"

#include <array>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/monitor_state_table.h"
#include "store/scoped_table.h"
#include "toolkit/run_folder.h"
#include "windows/form_builder.h"
#include "windows/message_texts.h"

namespace {
struct MonitorSwitch {
    int field;
    MainTimer timer;
    UINT period;
    const char* button;
};

constexpr std::array<MonitorSwitch, 4> kSwitches{{
    {state_field::kPopupOn, MainTimer::Popup, kPopupPeriod, main_control::kPopupSwitch},
    {state_field::kProcessOn, MainTimer::Process, kProcessPeriod, main_control::kProcessSwitch},
    {state_field::kHomeOn, MainTimer::HomePage, kHomePagePeriod, main_control::kHomePageSwitch},
    {state_field::kWebOn, MainTimer::WebPage, kWebPagePeriod, main_control::kWebPageSwitch},
}};

constexpr char kLockQuestion[] =
    "未锁定主页，是否立即打开主页管理面板选择喜欢的主页锁定并监控呢？\r\n\r\n"
    "特别说明：在锁定的同时，如果安全软件阻止请允许，并添加到信任区！";

const MonitorSwitch& SwitchOf(Monitor monitor) { return kSwitches[static_cast<size_t>(monitor)]; }

// The state file, open for the length of one operation.
class StateFile : public ScopedTable {
public:
    StateFile() : ScopedTable(StatePath(), kTablePassword) {}
    static std::string StatePath() { return RunPath(kMonitorStateFile); }
};

// A click the state file could not take: the switches stay as they are stored, and the user is
// told why nothing changed.
void TellStateNotSaved(MainWindow& window, bool opened) {
    const std::string text = std::string(opened ? "监控开关没能保存到状态文件：" : "无法打开监控状态文件：") + "\r\n" +
                             StateFile::StatePath() +
                             "\r\n\r\n文件可能已损坏、只读或被其他程序占用，监控开关没有改变。";
    ::MessageBoxA(window.Handle(), text.c_str(), kNoticeCaption, kWarningButtons);
}

void ShowSwitch(MainWindow& window, const MonitorSwitch& monitorSwitch, bool on) {
    SetImageButtonPictures(window.Control(monitorSwitch.button), on ? "switch_on" : "switch_off",
                           on ? "switch_on_hover" : "switch_off_hover");
}

void SetSwitch(MainWindow& window, Monitor monitor, bool on) {
    const MonitorSwitch& monitorSwitch = SwitchOf(monitor);
    ShowSwitch(window, monitorSwitch, on);
    window.SetTimerPeriod(monitorSwitch.timer, on ? monitorSwitch.period : 0);
}

// The record that changes these fields and keeps the others.
std::vector<FieldValue> OnlyFields(std::initializer_list<std::pair<int, FieldValue>> values) {
    std::vector<FieldValue> record(MonitorStateFields().size());
    for (const auto& [field, value] : values) record[static_cast<size_t>(field - 1)] = value;
    return record;
}

bool AskToLockHomePage(MainWindow& window) {
    return ::MessageBoxA(window.Handle(), kLockQuestion, kNoticeCaption, kQuestionButtons) == IDYES;
}
}  // namespace

void LoadMonitorState(MainWindow& window) {
    const StateFile state;
    if (!state.IsOpen()) return;
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        SetSwitch(window, static_cast<Monitor>(i), ReadBool(kSwitches[i].field));
    }
    const std::string lockedPage = ReadText(state_field::kLockedPage);
    if (!lockedPage.empty()) SetControlText(window.Control(main_control::kLockedPage), lockedPage);
    ShowPageLocked(window, ReadBool(state_field::kPageLocked));
}

void ToggleMonitor(MainWindow& window, Monitor monitor) {
    bool saved = false;
    bool opened = false;
    {
        const StateFile state;
        opened = state.IsOpen();
        if (opened) {
            const MonitorSwitch& monitorSwitch = SwitchOf(monitor);
            const bool on = !ReadBool(monitorSwitch.field);
            saved = ModifyRecord(OnlyFields({{monitorSwitch.field, on}}));
            if (saved) SetSwitch(window, monitor, on);
        }
    }
    if (!saved) TellStateNotSaved(window, opened);
    RefreshMonitorStatus(window);
}

void ToggleHomeMonitor(MainWindow& window) {
    bool askToLock = false;
    bool saved = false;
    bool opened = false;
    {
        const StateFile state;
        opened = state.IsOpen();
        if (opened && ReadBool(state_field::kPageLocked)) {
            const bool on = !ReadBool(state_field::kHomeOn);
            saved = ModifyRecord(OnlyFields({{state_field::kHomeOn, on}, {state_field::kPageLocked, on}}));
            if (saved) SetSwitch(window, Monitor::HomePage, on);
        } else if (opened) {
            askToLock = true;
        }
    }
    if (askToLock) {
        if (AskToLockHomePage(window)) (void)window.OpenHomePageLockWindow();
    } else if (!saved) {
        TellStateNotSaved(window, opened);
    }
    RefreshMonitorStatus(window);
}

void TurnAllMonitorsOn(MainWindow& window) {
    bool opened = false;
    bool saved = false;
    bool locked = false;
    {
        const StateFile state;
        opened = state.IsOpen();
        locked = opened && ReadBool(state_field::kPageLocked);
        // The home-page switch goes on only with a page to protect.
        saved = opened && ModifyRecord(OnlyFields({{state_field::kPopupOn, true},
                                                   {state_field::kProcessOn, true},
                                                   {state_field::kWebOn, true},
                                                   {state_field::kHomeOn, locked ? FieldValue(true) : FieldValue()}}));
    }
    if (!saved) {
        TellStateNotSaved(window, opened);
        return RefreshMonitorStatus(window);
    }
    for (Monitor monitor : {Monitor::Popup, Monitor::Process, Monitor::WebPage}) SetSwitch(window, monitor, true);
    if (locked) {
        SetSwitch(window, Monitor::HomePage, true);
        ::ShowWindow(window.Control(main_control::kOneKeyButton), SW_HIDE);
    }
    // The lock window refreshes the status line itself when it closes.
    if (!locked && AskToLockHomePage(window) && window.OpenHomePageLockWindow()) return;
    RefreshMonitorStatus(window);
}

void RefreshMonitorStatus(MainWindow& window) {
    // A state file that does not open runs no monitor, and says so.
    int on = 0;
    {
        const StateFile state;
        if (state.IsOpen()) {
            for (const MonitorSwitch& monitorSwitch : kSwitches) on += ReadBool(monitorSwitch.field) ? 1 : 0;
        }
    }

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

    HWND line = window.Control(main_control::kStatusLine);
    SetLabelTextColour(line, status.colour);
    SetControlText(line, status.text);
    SetImageButtonPictures(window.Control(main_control::kStatusPicture), status.picture, status.picture);
    ::ShowWindow(window.Control(main_control::kOneKeyButton), status.oneKeyShown ? SW_SHOW : SW_HIDE);
}

void StopMonitor(MainWindow& window, Monitor monitor) { window.SetTimerPeriod(SwitchOf(monitor).timer, 0); }

void RestartMonitorFromState(MainWindow& window, Monitor monitor) {
    const StateFile state;
    if (!state.IsOpen()) return;
    const MonitorSwitch& monitorSwitch = SwitchOf(monitor);
    if (ReadBool(monitorSwitch.field)) window.SetTimerPeriod(monitorSwitch.timer, monitorSwitch.period);
}

void FollowHomePageLock(MainWindow& window) {
    {
        const StateFile state;
        if (!state.IsOpen()) return;
        const bool locked = ReadBool(state_field::kPageLocked);
        ShowPageLocked(window, locked);
        if (locked) SetSwitch(window, Monitor::HomePage, ReadBool(state_field::kHomeOn));
    }
    RefreshMonitorStatus(window);
}

void ShowPageLocked(MainWindow& window, bool locked) {
    SetControlText(window.Control(main_control::kLockedLabel), locked ? "真" : "假");
}
