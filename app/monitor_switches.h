#pragma once
// The four monitors' switches: the state file, the switch buttons, the one-key button and the
// status line that sums them up.
#include <string>

class MainWindow;

enum class Monitor { Popup, Process, HomePage, WebPage };

// Start-up: timers and switch pictures from the state file; the locked page into the home page's
// working controls.
void LoadMonitorState(MainWindow& window);
// A click on the popup, process or web-page switch.
void ToggleMonitor(MainWindow& window, Monitor monitor);
// A click on the home-page switch: switching it off also forgets the lock.
void ToggleHomeMonitor(MainWindow& window);
// The one-key button.
void TurnAllMonitorsOn(MainWindow& window);
void RefreshMonitorStatus(MainWindow& window);
// Stops a monitor's timer while its editor is open.
void StopMonitor(MainWindow& window, Monitor monitor);
// Restarts a monitor's timer after its editor closed, when its switch is on.
void RestartMonitorFromState(MainWindow& window, Monitor monitor);
// After the lock window: with a page locked, the home-page monitor runs exactly when its switch is
// on and the switch shows which; without one it stays stopped. The status line follows.
void FollowHomePageLock(MainWindow& window);
// Shows the locked state ("真"/"假") on the main window.
void ShowPageLocked(MainWindow& window, bool locked);
