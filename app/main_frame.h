#pragma once
// The main window's frame: its five title buttons, the close-to-tray filter and the five large
// navigation buttons.
#include <windows.h>

#include <array>

class MainWindow;

class MainFrame {
public:
    explicit MainFrame(MainWindow& window) : window_(window) {}
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // Frames the window over the current skin; the first navigation button starts checked.
    void Attach();
    // Runs a navigation button's action, as a click on it or on the home page's picture button of
    // the same window does.
    void Navigate(size_t button);

private:
    void OnFrameEvent(int control, int bit);
    void CheckOnly(size_t button);

    MainWindow& window_;
    std::array<int, 5> navButtons_{};
};
