#pragma once
// Texts that identify the program.
#include "pelvane_links.h"

// The title doubles as the single-instance key, so it is set only after the search for it.
inline constexpr char kMainWindowTitle[] = "Pelvane " PELVANE_HOME_PAGE;
inline constexpr char kTrayTip[] = "Pelvane";
inline constexpr char kMakerHomePage[] = PELVANE_HOME_PAGE;
inline constexpr char kMakerForumPage[] = PELVANE_FEEDBACK_PAGE;
// A registered window message that ends the program as the tray menu's "退出" does. WM_CLOSE only
// hides the main window when closing to the tray is on, so the uninstaller sends this instead.
inline constexpr char kQuitMessageName[] = "PelvaneQuit";
// Registered message: wParam a timer (a monitor by its LogKind, then 4 for the trim timer), lParam
// its new period in ms, for a timer that runs.
inline constexpr char kTimerPeriodMessageName[] = "PelvaneTimerPeriod";
