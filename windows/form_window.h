#pragma once
// The program's windows other than the main one: a top-level window built from its layout, framed
// over the skin with its client panel, and run modally over the window that opened it, or
// opened modeless.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/base_window.h"
#include "toolkit/handles.h"
#include "windows/form_builder.h"

class FormWindow;

// What a modal window's behaviour is told; controls are named as in the layout.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    // The controls exist; the window is not shown yet.
    virtual void OnOpened(FormWindow& window) = 0;
    // The window is being destroyed; its controls still exist.
    virtual void OnClosing(FormWindow& window) = 0;
    // A button or check box, or a clickable label or picture box (these on the button going down).
    virtual void OnClicked(FormWindow& window, std::string_view control) = 0;
    virtual void OnNotify(FormWindow& /*window*/, std::string_view /*control*/, const NMHDR& /*header*/) {}
    // WM_LBUTTONDOWN, WM_MOUSEMOVE or WM_LBUTTONUP of a picture box.
    virtual void OnPictureMouse(FormWindow& /*window*/, std::string_view /*control*/, UINT /*message*/) {}
    // The window is no longer the active one.
    virtual void OnDeactivated(FormWindow& /*window*/) {}
};

// The modal window the user must finish first: the last one opened of those still open, or null.
[[nodiscard]] HWND OpenModalWindow();
// Brings the open modal window to the front (or the message box it shows, if any); false when no
// modal window is open. What would open another window while one is open calls this instead.
bool BringModalWindowToFront();

// Tab, Escape and the other dialog keys of a modeless window, which the program's own message
// loop would otherwise pass on as plain keys: true when `message` belonged to one and was handled.
[[nodiscard]] bool HandleModelessDialogMessage(MSG& message);

struct FormKind {
    const char* className;  // one per window, so automation finds it by class and caption
    const FormTemplate& layout;
    bool fixedInPlace = false;  // the background does not drag the window
};

class FormWindow : public BaseWindow<FormWindow> {
public:
    // Opens the window centred on the screen, disables `owner` (which may be hidden) and pumps this
    // thread's messages, the owner's timers included, until the window is destroyed: by WM_CLOSE,
    // by Escape, or when the program quits. False when the window could not be made; `events`
    // then heard nothing.
    [[nodiscard]] static bool Run(const FormKind& kind, HWND owner, FormEvents& events);
    // Opens the window modeless, where OnOpened put it, and returns at once. The window owns
    // `events` and frees both when it is destroyed. nullptr when it could not be made.
    static HWND Open(const FormKind& kind, HWND owner, std::unique_ptr<FormEvents> events);

    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    [[nodiscard]] HWND Handle() const { return hwnd_; }
    [[nodiscard]] HWND Control(std::string_view name) const { return form_.Control(name); }
    // Frames the window over this skin image, the client panel filled in the skin's own
    // background colour; a file that is no image leaves that colour alone.
    void ApplySkin(const std::string& imagePath);
    // Gives the control the focus, and gives it back whenever the window is activated again (after
    // a message box, for one).
    void FocusControl(HWND control);

private:
    FormWindow(const FormKind& kind, HWND owner, FormEvents& events);
    ~FormWindow();
    void FinalMessage();

    friend class BaseWindow<FormWindow>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] bool Create();
    void ShowCentred();
    void RunLoop();
    void MsgCommand(WPARAM wParam, LPARAM lParam);
    [[nodiscard]] bool MsgActivate(WORD state);
    void MsgClose();
    void EnableOwnerIfLastModal();

    const FormKind& kind_;
    HWND owner_;
    FormEvents& events_;
    BuiltForm form_;
    RECT panel_{};
    HWND focus_ = nullptr;
    bool opened_ = false;
    std::unique_ptr<FormEvents> ownedEvents_;  // modeless: the window owns its behaviour and itself
};
