#pragma once
// The one tooltip every framed window shares. Each framed window is one tool covering its client
// area; the text follows the drawn control under the mouse.
#include <windows.h>

#include <string>

[[nodiscard]] bool CreateToolkitTooltip();
void DestroyToolkitTooltip();
// nullptr when there is none.
[[nodiscard]] HWND ToolkitTooltip();

void AddTooltipTool(HWND window);
void RemoveTooltipTool(HWND window);
// A tool window's mouse messages, passed on so that the tip knows when to show and hide. The tool
// windows are not subclassed for it: under Wine every message of a subclassed window costs trips
// to the window server, and a window with long lists gets thousands.
void RelayTooltipEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The tool follows the window's client area when it is sized.
void RefreshTooltipTool(HWND window);
// The text shown for `window` from now on; empty shows no tip.
void SetTooltipText(HWND window, const std::string& text);
