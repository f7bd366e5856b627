/*
 * Keeps one tooltip control for the whole process, and each drawn window registers itself as one
 * tool covering its client area. A tool is keyed by its window, used both as hwnd and as id. The
 * tool is added without subclassing, so every window must pass its mouse messages through
 * RelayTooltipEvent for tips to show. The tool functions do nothing while no tooltip exists. After
 * a client area changes, RefreshTooltipTool must update the tool's rectangle.
 */
#include "toolkit/tooltip.h"

#include <commctrl.h>

#include "toolkit/handles.h"
#include "toolkit/window_dpi.h"

namespace {
constexpr int kMaxTipWidth = 1024;
constexpr int kInitialDelayMs = 500;

WindowHandle& Tooltip() {
    static WindowHandle tooltip;
    return tooltip;
}

TTTOOLINFOA ToolOf(HWND window, char* text) {
    TTTOOLINFOA tool{};
    // The version-1 size is accepted by both old and new common-controls versions.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = 0;  // the window relays its mouse messages
    tool.hwnd = window;
    // Without TTF_IDISHWND, the tool is matched by the hwnd and uId pair and is active only within
    // tool.rect.
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    ::GetClientRect(window, &tool.rect);
    tool.lpszText = text;
    return tool;
}

// Applied when the tooltip is made and again after each tool is added.
void ApplyTooltipSettings(HWND tooltip) {
    ::SetWindowPos(tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    ::SendMessageA(tooltip, CCM_SETWINDOWTHEME, 0, reinterpret_cast<LPARAM>(L"TOOLTIP"));
    ::SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(kMaxTipWidth, SystemDpi()));
    ::SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, kInitialDelayMs);
}
}  // namespace

bool CreateToolkitTooltip() {
    // Reset replaces any tooltip made by an earlier call.
    Tooltip().Reset(::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                      ::GetModuleHandleA(nullptr), nullptr));
    if (!Tooltip()) return false;
    ApplyTooltipSettings(Tooltip().Get());
    return true;
}

void DestroyToolkitTooltip() { Tooltip().Reset(); }

HWND ToolkitTooltip() { return Tooltip().Get(); }

void AddTooltipTool(HWND window) {
    const HWND tooltip = ToolkitTooltip();
    if (!tooltip) return;
    // The tool starts with empty text until SetTooltipText is called. The buffer is mutable
    // because lpszText is a non-const char*.
    char empty[] = "";
    TTTOOLINFOA tool = ToolOf(window, empty);
    ::SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    ApplyTooltipSettings(tooltip);
}

void RemoveTooltipTool(HWND window) {
    const HWND tooltip = ToolkitTooltip();
    if (!tooltip) return;
    // Deleting matches on hwnd and uId only, so no text is needed.
    TTTOOLINFOA tool = ToolOf(window, nullptr);
    ::SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void RelayTooltipEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        break;
    default:
        return;
    }
    const HWND tooltip = ToolkitTooltip();
    if (!tooltip) return;
    // The point is the current cursor position in screen coordinates, as MSG expects.
    MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    ::GetCursorPos(&relayed.pt);
    ::SendMessageA(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void RefreshTooltipTool(HWND window) {
    const HWND tooltip = ToolkitTooltip();
    if (!tooltip) return;
    TTTOOLINFOA tool = ToolOf(window, nullptr);
    ::SendMessageA(tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
}

void SetTooltipText(HWND window, const std::string& text) {
    const HWND tooltip = ToolkitTooltip();
    if (!tooltip) return;
    // The copy exists because lpszText takes a non-const char* while text is const.
    std::string copy = text;
    TTTOOLINFOA tool = ToolOf(window, copy.data());
    // The old tip goes at once; the new one waits for the initial delay like any other.
    ::SendMessageA(tooltip, TTM_POP, 0, 0);
    ::SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}
