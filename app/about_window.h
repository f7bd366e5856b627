#pragma once
// The about window, opened modeless by the main menu's "关于".
class MainWindow;

inline constexpr char kAboutWindowClass[] = "PelvaneAboutWindow";

// Opens it centred on the screen; when it is open already, brings it forward.
void OpenAboutWindow(MainWindow& main);
