#pragma once
// The rule editors' kind of window: a top-level window built from its layout, drawn over the skin
// with its client panel, and run modally over the window that opened it.
#include <windows.h>

#include <string>
#include <string_view>

#include "toolkit/base_window.h"
#include "toolkit/handles.h"
#include "toolkit/skin_image.h"
#include "windows/form_builder.h"

class ModalFormWindow;

// What a modal window's behaviour is told; controls are named as in the layout.
class ModalFormEvents {
public:
    virtual ~ModalFormEvents() = default;
    // The controls exist; the window is not shown yet.
    virtual void OnOpened(ModalFormWindow& window) = 0;
    // The window is being destroyed; its controls still exist.
    virtual void OnClosing(ModalFormWindow& window) = 0;
    // A button or check box, or a clickable label or picture box (these on the button going down).
    virtual void OnClicked(ModalFormWindow& window, std::string_view control) = 0;
    virtual void OnNotify(ModalFormWindow& /*window*/, std::string_view /*control*/, const NMHDR& /*header*/) {}
    // WM_LBUTTONDOWN, WM_MOUSEMOVE or WM_LBUTTONUP of a picture box.
    virtual void OnPictureMouse(ModalFormWindow& /*window*/, std::string_view /*control*/, UINT /*message*/) {}
};

struct ModalFormKind {
    const char* className;  // one per window, so automation finds it by class and caption
    const FormTemplate& layout;
};

class ModalFormWindow : public BaseWindow<ModalFormWindow> {
public:
    // Opens the window centred on the screen, disables `owner` (which may be hidden) and pumps this
    // thread's messages, the owner's timers included, until the window is destroyed: by WM_CLOSE,
    // by Escape, or when the program quits. False when the window could not be made; `events`
    // then heard nothing.
    [[nodiscard]] static bool Run(const ModalFormKind& kind, HWND owner, ModalFormEvents& events);

    ModalFormWindow(const ModalFormWindow&) = delete;
    ModalFormWindow& operator=(const ModalFormWindow&) = delete;

    [[nodiscard]] HWND Handle() const { return hwnd_; }
    [[nodiscard]] HWND Control(std::string_view name) const { return form_.Control(name); }
    // The background from now on: this image file, with the client panel filled in the skin's
    // own background colour. The window colour when the file is not an image.
    void ApplySkin(const std::string& imagePath);
    // Gives the control the focus, and gives it back whenever the window is activated again (after
    // a message box, for one).
    void FocusControl(HWND control);

private:
    ModalFormWindow(const ModalFormKind& kind, HWND owner, ModalFormEvents& events);
    ~ModalFormWindow();

    friend class BaseWindow<ModalFormWindow>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] bool Create();
    void ShowCentred();
    void RunLoop();
    void MsgEraseBackground(HDC dc);
    void MsgCommand(WPARAM wParam, LPARAM lParam);
    [[nodiscard]] bool MsgActivate(WORD state);
    void MsgClose();

    const ModalFormKind& kind_;
    HWND owner_;
    ModalFormEvents& events_;
    BuiltForm form_;
    SkinImage skin_;
    RECT panel_{};
    BrushHandle panelBrush_;
    HWND focus_ = nullptr;
    bool opened_ = false;
};
