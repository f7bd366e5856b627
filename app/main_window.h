#pragma once
#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "app/activity_feed.h"
#include "app/event_passes.h"
#include "app/hotkey.h"
#include "app/main_frame.h"
#include "app/monitor_host.h"
#include "app/monitor_kinds.h"
#include "logs/activity_log.h"
#include "logs/log_tables.h"
#include "popup/pending_closes.h"
#include "popup/popup_rule_set.h"
#include "process/process_monitor_rules.h"
#include "toolkit/base_window.h"
#include "toolkit/handles.h"
#include "webpage/web_page_rules.h"
#include "windows/form_builder.h"

// The monitors' timers are in MonitorKinds(); the fifth gives memory back now and then.
inline constexpr UINT kTrimPeriod = 60000;

struct StartOptions {
    bool silent = false;  // started with "/S": stay hidden
};

class MainWindow : public BaseWindow<MainWindow>, public MonitorPanel, public MonitorPasses, public ActivityHost {
public:
    MainWindow() = default;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window and runs the start-up sequence. False when the program must end (another
    // copy runs, or the window could not be made).
    [[nodiscard]] bool Create(HINSTANCE instance, const StartOptions& options);
    [[nodiscard]] HWND Handle() const override { return hwnd_; }
    [[nodiscard]] HWND Control(std::string_view name) const override { return form_.Control(name); }
    [[nodiscard]] const BuiltForm& Form() const { return form_; }

    void ShowCentred() override;
    void SetTimerPeriod(LogKind kind, UINT period) override;
    [[nodiscard]] bool MonitorRunning(LogKind kind) const override;
    void ReloadRules(LogKind kind) override;
    void SetLockedPage(const std::string& page) override;
    void RunMonitorPass(LogKind kind) override;
    [[nodiscard]] bool CheckWindowNow(LogKind kind, HWND window) override;
    bool OpenHomePageLockWindow() override;
    // Opens the kind's log viewer modally, the record of that number selected (none: 0); false
    // when it could not be opened.
    bool OpenLogViewer(LogKind kind, int selectedRecord = 0) override;
    // The kind's count, shown on its label on the front page.
    [[nodiscard]] ActionCount& Count(LogKind kind) { return counts_[static_cast<size_t>(kind)]; }
    [[nodiscard]] AppHotkey& Hotkey() { return hotkey_; }

private:
    friend class BaseWindow<MainWindow>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool MsgCreate();
    void MsgDestroy();
    void MsgTimer(UINT_PTR id);
    void MsgHotkey(int id);
    void MsgCommand(WPARAM wParam, LPARAM lParam);
    void OnControlClicked(std::string_view name);
    void OnLabelReleased(std::string_view name);
    void SetTrimPeriod(UINT period);
    void SetRunningTimerPeriod(size_t timer, UINT period);
    void PrepareData();

    StartOptions options_;
    BuiltForm form_;
    MainFrame frame_{*this};
    EventPasses events_{*this};
    ActivityFeed activity_{*this};
    // What the monitors work on: the rules as a whole, never read back from the lists that show them.
    PopupRuleSet popupRules_;
    ProcessRuleSet processRules_;
    WebPageRuleSet webPageRules_;
    std::string lockedPage_;
    std::array<ActionCount, 4> counts_;
    // Each timer's period while it runs, 0 while it is stopped.
    std::array<UINT, 4> periods_{};
    // Closings the popup monitor posted: counted in a later pass, once their windows are gone.
    PendingCloses pendingCloses_;
    KernelHandle instanceMutex_;
    AppHotkey hotkey_;
    bool trayHiddenByHotkey_ = false;  // a new taskbar gets no icon the user hid with the hotkey
    bool started_ = false;  // the start-up sequence ran to the end; only then is there anything to undo
};

// Gives the working set back to the system; the program idles in the tray most of its life.
void TrimWorkingSet();
