#pragma once
// The four monitors' switches: the state file, the switch buttons, the one-key button and the
// status line that sums them up.
#include "app/monitor_host.h"

// Start-up: timers and switch pictures from the state file; the locked page into the home-page
// monitor.
void LoadMonitorState(MonitorPanel& window);
// A click on the popup, process or web-page switch.
void ToggleMonitor(MonitorPanel& window, LogKind monitor);
// A click on the home-page switch: switching it off also forgets the lock.
void ToggleHomeMonitor(MonitorPanel& window);
// The one-key button.
void TurnAllMonitorsOn(MonitorPanel& window);
void RefreshMonitorStatus(MonitorPanel& window);
// Stops a monitor's timer while its editor is open.
void StopMonitor(MonitorPanel& window, LogKind monitor);
// Restarts a monitor's timer after its editor closed, when its switch is on.
void RestartMonitorFromState(MonitorPanel& window, LogKind monitor);
// After the lock window: with a page locked, the home-page monitor runs exactly when its switch is
// on and the switch shows which; without one it stays stopped. The status line follows.
void FollowHomePageLock(MonitorPanel& window);
// Shows the locked state ("真"/"假") on the main window.
void ShowPageLocked(MonitorPanel& window, bool locked);
