#pragma once
// The home-page lock window ("IE主页锁定"): the user picks a preset page or types one of their own,
// and locks it for the home-page monitor.
class MainWindow;

// Automation finds the window by this class.
inline constexpr char kHomePageLockWindowClass[] = "PelvaneHomePageLockWindow";

// Shows the window modally over the main window and returns once it has closed. The home-page
// monitor is stopped meanwhile; afterwards, when a page is locked, it runs exactly when its switch
// is on. False when the window could not be made.
[[nodiscard]] bool RunHomePageLockWindow(MainWindow& main);
