#pragma once
// What the monitors' switches, the rule editors' hosts and the event passes need of the main
// window, and no more.
#include <windows.h>

#include <string>
#include <string_view>

#include "logs/log_tables.h"

// The switches and the editors: the timers, the rules and the locked page the monitors work on.
class MonitorPanel {
public:
    virtual ~MonitorPanel() = default;
    [[nodiscard]] virtual HWND Handle() const = 0;
    [[nodiscard]] virtual HWND Control(std::string_view name) const = 0;
    // Runs the monitor's timer at `period` ms, or stops it (0).
    virtual void SetTimerPeriod(LogKind kind, UINT period) = 0;
    // The monitor's rules taken again, as a whole, from its rule file, and shown in its list.
    virtual void ReloadRules(LogKind kind) = 0;
    // The page the home-page monitor protects, shown in its box.
    virtual void SetLockedPage(const std::string& page) = 0;
    virtual void ShowCentred() = 0;
    // Opens the home-page lock window modally; false when it could not be opened.
    virtual bool OpenHomePageLockWindow() = 0;
};

// The event passes: whether a monitor runs, and its pass.
class MonitorPasses {
public:
    virtual ~MonitorPasses() = default;
    [[nodiscard]] virtual HWND Handle() const = 0;
    // Whether the monitor's timer runs: it is switched on and not paused.
    [[nodiscard]] virtual bool MonitorRunning(LogKind kind) const = 0;
    // One pass of the monitor's work, as its tick does it.
    virtual void RunMonitorPass(LogKind kind) = 0;
    // What the monitor's pass would do about one window an event named, done now (popup and
    // web-page monitors). False when the window cannot be judged yet and a pass should look.
    [[nodiscard]] virtual bool CheckWindowNow(LogKind kind, HWND window) = 0;
};
