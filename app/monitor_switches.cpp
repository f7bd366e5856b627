/*
 * Keeps the four monitors' switches in step with the state file's single record. Each change is
 * read from and written to the file first, and only a stored change moves a timer or a switch
 * picture. Every operation opens the file through a StateFile for a short block and lets it go
 * before message boxes or the status refresh, which opens the file again itself. ReadBool,
 * ReadText and ModifyRecord are called only while a StateFile is open. RefreshMonitorStatus
 * recounts the stored switches and drives the status line, its picture and the one-key button.
 */
#include "app/monitor_switches.h"

#include <string>
#include <utility>
#include <vector>

#include "app/main_window_controls.h"
#include "app/monitor_kinds.h"
#include "app/monitor_state_table.h"
#include "store/scoped_table.h"
#include "toolkit/run_folder.h"
#include "windows/form_builder.h"
#include "windows/message_texts.h"

namespace {
constexpr char kLockQuestion[] =
    "未锁定主页，是否立即打开主页管理面板选择喜欢的主页锁定并监控呢？\r\n\r\n"
    "特别说明：在锁定的同时，如果安全软件阻止请允许，并添加到信任区！";

// The state file, open for the length of one operation.
class StateFile : public ScopedTable {
public:
    // Opens with the table password; IsOpen tells whether it worked.
    StateFile() : ScopedTable(StatePath(), kTablePassword) {}
    static std::string StatePath() { return RunPath(kMonitorStateFile); }
};

// A click the state file could not take: the switches stay as they are stored, and the user is
// told why nothing changed.
void TellStateNotSaved(MonitorPanel& window, bool opened) {
    // `opened` tells a file that would not open apart from a write that failed.
    const std::string text = std::string(opened ? "监控开关没能保存到状态文件：" : "无法打开监控状态文件：") + "\r\n" +
                             StateFile::StatePath() +
                             "\r\n\r\n文件可能已损坏、只读或被其他程序占用，监控开关没有改变。";
    ::MessageBoxA(window.Handle(), text.c_str(), kNoticeCaption, kWarningButtons);
}

void SetSwitch(MonitorPanel& window, LogKind monitor, bool on) {
    const MonitorKind& kind = KindOf(monitor);
    SetImageButtonPictures(window.Control(kind.switchButton), on ? "switch_on" : "switch_off",
                           on ? "switch_on_hover" : "switch_off_hover");
    // On runs the kind's own period, off stops the timer; the state file is not touched here.
    window.SetTimerPeriod(monitor, on ? kind.period : 0);
}

// The record that changes these fields and keeps the others.
std::vector<FieldValue> OnlyFields(const std::vector<std::pair<int, FieldValue>>& values) {
    // Fields are numbered from 1, so field 4 lands at index 3. Slots not named keep a default
    // FieldValue. For example, OnlyFields({{3, true}}) gives six slots with only index 2 set.
    std::vector<FieldValue> record(MonitorStateFields().size());
    for (const auto& [field, value] : values) record[static_cast<size_t>(field - 1)] = value;
    return record;
}

bool AskToLockHomePage(MonitorPanel& window) {
    return ::MessageBoxA(window.Handle(), kLockQuestion, kNoticeCaption, kQuestionButtons) == IDYES;
}
}  // namespace

void LoadMonitorState(MonitorPanel& window) {
    const StateFile state;
    if (!state.IsOpen()) return;
    // A switch stored on starts its timer; one stored off is stopped.
    for (const MonitorKind& kind : MonitorKinds()) SetSwitch(window, kind.kind, ReadBool(kind.stateField));
    const std::string lockedPage = ReadText(state_field::kLockedPage);
    // An empty stored page leaves the box as it already is.
    if (!lockedPage.empty()) window.SetLockedPage(lockedPage);
    ShowPageLocked(window, ReadBool(state_field::kPageLocked));
}

void ToggleMonitor(MonitorPanel& window, LogKind monitor) {
    bool saved = false;
    bool opened = false;
    {
        const StateFile state;
        opened = state.IsOpen();
        if (opened) {
            const int field = KindOf(monitor).stateField;
            // The new state is the stored one inverted, not what the button shows.
            const bool on = !ReadBool(field);
            saved = ModifyRecord(OnlyFields({{field, on}}));
            // Picture and timer change only after the file took the new value, so a failed write
            // leaves everything as stored.
            if (saved) SetSwitch(window, monitor, on);
        }
    }
    // Told after the block closes, so the file is not held while the box waits.
    if (!saved) TellStateNotSaved(window, opened);
    RefreshMonitorStatus(window);
}

void ToggleHomeMonitor(MonitorPanel& window) {
    bool askToLock = false;
    bool saved = false;
    bool opened = false;
    {
        const StateFile state;
        opened = state.IsOpen();
        // Without a locked page the switch cannot go on; neither the file nor the timer changes,
        // and the user is offered the lock window instead.
        if (opened && ReadBool(state_field::kPageLocked)) {
            const bool on = !ReadBool(state_field::kHomeOn);
            // Both fields take one value: switching off also clears the lock, and switching on,
            // reachable only while locked, keeps it.
            saved = ModifyRecord(OnlyFields({{state_field::kHomeOn, on}, {state_field::kPageLocked, on}}));
            if (saved) SetSwitch(window, LogKind::HomePage, on);
        } else if (opened) {
            askToLock = true;
        }
    }
    if (askToLock) {
        // The lock window's result is ignored; the refresh below runs either way.
        if (AskToLockHomePage(window)) (void)window.OpenHomePageLockWindow();
    } else if (!saved) {
        TellStateNotSaved(window, opened);
    }
    RefreshMonitorStatus(window);
}

void TurnAllMonitorsOn(MonitorPanel& window) {
    bool opened = false;
    bool saved = false;
    bool locked = false;
    {
        const StateFile state;
        opened = state.IsOpen();
        // A file that does not open counts as unlocked, and `saved` stays false.
        locked = opened && ReadBool(state_field::kPageLocked);
        // The home-page switch goes on only with a page to protect.
        std::vector<std::pair<int, FieldValue>> switches;
        for (const MonitorKind& kind : MonitorKinds()) {
            // When unlocked, the home row gets an empty FieldValue, so its stored switch is kept
            // while the other three become true.
            const bool on = kind.kind != LogKind::HomePage || locked;
            switches.emplace_back(kind.stateField, on ? FieldValue(true) : FieldValue());
        }
        saved = opened && ModifyRecord(OnlyFields(switches));
    }
    if (!saved) {
        TellStateNotSaved(window, opened);
        // A failed write moves nothing, but the status line is still recomputed from the file.
        return RefreshMonitorStatus(window);
    }
    for (const MonitorKind& kind : MonitorKinds()) {
        // The home page is skipped here, so without a lock its timer stays as it was.
        if (kind.kind != LogKind::HomePage) SetSwitch(window, kind.kind, true);
    }
    if (locked) {
        SetSwitch(window, LogKind::HomePage, true);
        ::ShowWindow(window.Control(main_control::kOneKeyButton), SW_HIDE);
    }
    // The lock window refreshes the status line itself when it closes.
    if (!locked && AskToLockHomePage(window) && window.OpenHomePageLockWindow()) return;
    // Reached when locked, when the user declined, or when the lock window would not open; a lock
    // window that did open refreshes the line on closing.
    RefreshMonitorStatus(window);
}

void RefreshMonitorStatus(MonitorPanel& window) {
    // A state file that does not open runs no monitor, and says so.
    int on = 0;
    {
        const StateFile state;
        if (state.IsOpen()) {
            // Counts stored switches, not running timers, so a monitor stopped while its editor is
            // open still counts as on.
            for (const MonitorKind& kind : MonitorKinds()) on += ReadBool(kind.stateField) ? 1 : 0;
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
    // Four of four picks kAll, none picks kNone, and anything between, say two of four, picks
    // kSome.
    const Status& status = on == static_cast<int>(MonitorKinds().size()) ? kAll : on == 0 ? kNone : kSome;

    HWND line = window.Control(main_control::kStatusLine);
    SetLabelTextColour(line, status.colour);
    SetControlText(line, status.text);
    // The same picture serves for normal and hover.
    SetImageButtonPictures(window.Control(main_control::kStatusPicture), status.picture, status.picture);
    ::ShowWindow(window.Control(main_control::kOneKeyButton), status.oneKeyShown ? SW_SHOW : SW_HIDE);
}

// Only the timer stops; the stored switch stays, so RestartMonitorFromState can bring it back.
void StopMonitor(MonitorPanel& window, LogKind monitor) { window.SetTimerPeriod(monitor, 0); }

void RestartMonitorFromState(MonitorPanel& window, LogKind monitor) {
    const StateFile state;
    if (!state.IsOpen()) return;
    const MonitorKind& kind = KindOf(monitor);
    // A switch stored off leaves the timer stopped, and no picture changes in either case.
    if (ReadBool(kind.stateField)) window.SetTimerPeriod(monitor, kind.period);
}

void FollowHomePageLock(MonitorPanel& window) {
    {
        const StateFile state;
        if (!state.IsOpen()) return;
        const bool locked = ReadBool(state_field::kPageLocked);
        // The label follows the file whether or not a page is locked.
        ShowPageLocked(window, locked);
        // When unlocked, the timer and picture are left as they are.
        if (locked) SetSwitch(window, LogKind::HomePage, ReadBool(state_field::kHomeOn));
    }
    // Runs after the block, since it opens the file again.
    RefreshMonitorStatus(window);
}

void ShowPageLocked(MonitorPanel& window, bool locked) {
    SetControlText(window.Control(main_control::kLockedLabel), locked ? "真" : "假");
}
