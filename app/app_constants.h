#pragma once
// Texts that identify the program.

// The title doubles as the single-instance key, so it is set only after the search for it.
inline constexpr char kMainWindowTitle[] = "Pelvane http://www.pelvane.example/";
inline constexpr char kTrayTip[] = "Pelvane";
inline constexpr char kMakerHomePage[] = "http://www.pelvane.example/";
inline constexpr char kMakerForumPage[] = "http://www.pelvane.example/forum/";
// A registered window message that ends the program as the tray menu's "退出" does. WM_CLOSE only
// hides the main window when closing to the tray is on, so the uninstaller sends this instead.
inline constexpr char kQuitMessageName[] = "PelvaneQuit";
// Registered message: wParam a MainTimer, lParam its new period in ms, for a timer that runs.
inline constexpr char kTimerPeriodMessageName[] = "PelvaneTimerPeriod";
