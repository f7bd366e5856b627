#pragma once
#include <windows.h>

// The window class of tab pages: it shows the top-level window's background and passes its
// controls' notifications up to the top-level window, so the owner sees every control event.
inline constexpr char kFormPanelClass[] = "PelvaneFormPanel";

[[nodiscard]] bool RegisterFormPanelClass();
