#pragma once
// The home-page lock window ("IE主页锁定"): the user picks a preset page or types one of their own,
// and locks it for the home-page monitor.
#include <windows.h>

#include <string>

// Automation finds the window by this class.
inline constexpr char kHomePageLockWindowClass[] = "PelvaneHomePageLockWindow";

// What the lock window does to the window that opens it: the main window, or a stand-in.
class HomePageLockHost {
public:
    virtual ~HomePageLockHost() = default;
    // The owner, disabled while the lock window shows.
    [[nodiscard]] virtual HWND Window() const = 0;
    // The image the window is drawn over.
    [[nodiscard]] virtual std::string SkinFile() const = 0;
    // The window opens: the home-page monitor stops and the state file is held until it closes.
    // The locked page as stored; "" when there is none.
    virtual std::string BeginLocking() = 0;
    // The user locked `page`: stored as locked with the monitor's switch on, and shown as the page
    // the monitor protects.
    virtual void LockPage(const std::string& page) = 0;
    // The window closes: the state file is let go, and the monitor, its switch and the status line
    // follow what is stored.
    virtual void EndLocking() = 0;
};

// Shows the window modally over the host's window and returns once it has closed. False when the
// window could not be made.
[[nodiscard]] bool RunHomePageLockWindow(HomePageLockHost& host);
