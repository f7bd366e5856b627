#pragma once
// The popup rule editor (PopupRuleWindow): lists the popup rules; adds, changes, deletes and
// browses them; fills a rule in from a live window with the picker.
#include <windows.h>

class MainWindow;

// The editor's window class; its caption is "弹窗管理".
inline constexpr char kPopupRuleWindowClass[] = "PelvanePopupRuleWindow";

// What the editor does to the window that opens it: the main window, or a stand-in.
class PopupEditorHost {
public:
    virtual ~PopupEditorHost() = default;
    // The editor's owner: hidden by the editor when it opens, and disabled while it is open.
    [[nodiscard]] virtual HWND Window() const = 0;
    // 弹窗信息_超级列表框, the popup monitor's working copy of the rules, refilled at closing.
    [[nodiscard]] virtual HWND RuleList() const = 0;
    virtual void StopPopupMonitor() = 0;
    // Shows the window again, centred, with navigation button 1 selected.
    virtual void ShowAgain() = 0;
    // Restarts the popup monitor's timer when its switch in the state file is on.
    virtual void RestartPopupMonitor() = 0;
};

// Opens the editor modally over the host's window and returns once it has closed; false when it
// could not be opened, and then nothing was changed.
[[nodiscard]] bool RunPopupRuleWindow(PopupEditorHost& host);
// The same over the main window (图形按钮1, navigation button 2).
[[nodiscard]] bool RunPopupRuleWindow(MainWindow& main);
