#pragma once
// The skin chooser, opened modeless by the skin button of the main window's title bar.
class MainWindow;

// Opens it beside the main window; when it is open already, brings it forward.
void OpenSkinWindow(MainWindow& main);
