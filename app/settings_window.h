#pragma once
// The settings center, opened modeless from the main menu and the tray menu.
class MainWindow;

inline constexpr char kSettingsWindowClass[] = "PelvaneSettingsWindow";

// Opens it centred on the screen with the stored settings; when it is open already, brings it
// forward.
void OpenSettingsWindow(MainWindow& main);
