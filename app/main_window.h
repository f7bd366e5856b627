#pragma once
#include <windows.h>

#include <string_view>

#include "app/activity_feed.h"
#include "app/event_passes.h"
#include "app/hotkey.h"
#include "app/main_frame.h"
#include "logs/log_tables.h"
#include "popup/pending_closes.h"
#include "toolkit/base_window.h"
#include "toolkit/handles.h"
#include "windows/form_builder.h"

// The five timers of the main window.
enum class MainTimer { Popup, Process, HomePage, WebPage, TrimMemory };

inline constexpr UINT kPopupPeriod = 500;
inline constexpr UINT kProcessPeriod = 3000;
inline constexpr UINT kHomePagePeriod = 1000;
inline constexpr UINT kWebPagePeriod = 1000;
inline constexpr UINT kTrimPeriod = 60000;

struct StartOptions {
    bool silent = false;  // started with "/S": stay hidden
};

class MainWindow : public BaseWindow<MainWindow> {
public:
    MainWindow() = default;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window and runs the start-up sequence. False when the program must end (another
    // copy runs, or the window could not be made).
    [[nodiscard]] bool Create(HINSTANCE instance, const StartOptions& options);
    [[nodiscard]] HWND Handle() const { return hwnd_; }
    [[nodiscard]] HWND Control(std::string_view name) const { return form_.Control(name); }
    [[nodiscard]] const BuiltForm& Form() const { return form_; }

    void ShowCentred();
    void SetTimerPeriod(MainTimer timer, UINT period);
    // Whether the timer runs: for a monitor, whether it is switched on and not paused.
    [[nodiscard]] bool MonitorRunning(MainTimer timer) const;
    // One pass of the timer's work, as its tick does it.
    void RunMonitorPass(MainTimer timer);
    // What the monitor's pass would do about one window an event named, done now (popup and
    // web-page monitors). False when the window cannot be judged yet and a pass should look.
    [[nodiscard]] bool CheckWindowNow(MainTimer timer, HWND window);
    // Opens the home-page lock window modally; false when it could not be opened.
    bool OpenHomePageLockWindow();
    // Opens the kind's log viewer modally; false when it could not be opened.
    bool OpenLogViewer(LogKind kind);
    // The label on the front page that shows the kind's count.
    [[nodiscard]] HWND CounterLabel(LogKind kind) const;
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
    [[nodiscard]] UINT_PTR TimerIdOf(MainTimer timer) const;
    void SetRunningTimerPeriod(size_t timer, UINT period);
    void PrepareData();

    StartOptions options_;
    BuiltForm form_;
    MainFrame frame_{*this};
    EventPasses events_{*this};
    ActivityFeed activity_{*this};
    // Closings the popup monitor posted: counted in a later pass, once their windows are gone.
    PendingCloses pendingCloses_;
    KernelHandle instanceMutex_;
    AppHotkey hotkey_;
    bool trayHiddenByHotkey_ = false;  // a new taskbar gets no icon the user hid with the hotkey
    bool started_ = false;  // the start-up sequence ran to the end; only then is there anything to undo
};

// Gives the working set back to the system; the program idles in the tray most of its life.
void TrimWorkingSet();
