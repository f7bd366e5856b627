#pragma once
// Turns a FormTemplate into real child windows of a top-level window, and the small helpers the
// behaviour code uses on them afterwards.
//
// The owner window's procedure must:
//  - paint its background in WM_ERASEBKGND into the HDC in wParam, honouring the DC's origin
//    (BitBlt, StretchBlt, FillRect do): labels, image buttons and tab pages ask for it to draw
//    what lies behind them;
//  - pass every message to HandleFormMessage first and return its result when it says so;
//  - dispatch WM_COMMAND: lParam != 0 is a control (NameOfId(LOWORD(wParam)), BN_CLICKED or
//    STN_CLICKED in HIWORD), lParam == 0 and HIWORD 0 is a menu item (MenuItemName).
//  - for picture boxes and label releases, handle kFormMouseMessage.
// Controls on tab pages report to the top-level window as if they sat on it.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/handles.h"
#include "windows/form_images.h"
#include "windows/form_template.h"

// A picture box's mouse, reported to its top-level window: wParam is the control id, lParam the
// mouse message (WM_LBUTTONDOWN, WM_MOUSEMOVE or WM_LBUTTONUP). Sent while the box has the capture
// too, wherever the mouse is. A clickable label reports its WM_LBUTTONUP the same way.
inline constexpr UINT kFormMouseMessage = WM_APP + 0x100;

class FormScaling;

class BuiltForm {
public:
    BuiltForm();
    BuiltForm(BuiltForm&&) noexcept;
    BuiltForm& operator=(BuiltForm&&) noexcept;
    BuiltForm(const BuiltForm&) = delete;
    BuiltForm& operator=(const BuiltForm&) = delete;
    ~BuiltForm();

    // The DPI the controls are laid out for: the window's when it was built, then each new one it
    // was moved to.
    [[nodiscard]] int Dpi() const;

    // Controls and tab pages by name; nullptr, 0 or "" when there is none.
    [[nodiscard]] HWND Control(std::string_view name) const;
    [[nodiscard]] int ControlId(std::string_view name) const;
    [[nodiscard]] std::string_view NameOfId(int id) const;
    // The id to pass to SetTimer/KillTimer on the owner window for a 时钟.
    [[nodiscard]] UINT_PTR TimerId(std::string_view name) const;
    // A popup menu for TrackPopupMenu; the form keeps owning it.
    [[nodiscard]] HMENU Menu(std::string_view name) const;
    // The caption of the menu item with this command id, which names its handler.
    [[nodiscard]] std::string_view MenuItemName(UINT id) const;
    [[nodiscard]] UINT MenuItemId(std::string_view menu, std::string_view caption) const;

private:
    friend class FormAssembler;

    struct NamedControl {
        HWND window = nullptr;
        int id = 0;
    };
    struct MenuCommand {
        std::string menu;
        std::string caption;
    };

    std::map<std::string, NamedControl, std::less<>> controls_;
    std::map<int, std::string> namesById_;
    std::map<std::string, UINT_PTR, std::less<>> timers_;
    std::map<std::string, MenuHandle, std::less<>> menus_;
    std::map<UINT, MenuCommand> menuCommands_;
    std::unique_ptr<FormScaling> scaling_;
};

// Creates the template's controls and menus on `window` and sets its client size and caption, every
// figure of the template (given for 96 DPI) scaled to the window's DPI; the form follows the window
// to monitors of other scales (WM_DPICHANGED) for as long as both live. False, with no control left
// on the window, when the template is invalid or a control cannot be created.
[[nodiscard]] bool BuildForm(HWND window, const FormTemplate& form, BuiltForm& out);

// Colours and drawing of the form's controls (WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_DRAWITEM), and
// LVN_DELETEALLITEMS answered so that an emptied list does not report each row. True when the
// message was one of them; `result` is then what the window procedure returns.
[[nodiscard]] bool HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Image buttons and picture boxes; names are those of WindowImageBytes. An empty hover name keeps
// the normal picture under the mouse.
void SetImageButtonPictures(HWND button, std::string_view normalImage, std::string_view hoverImage);
// A picture made at run time, such as a thumbnail, in place of the button's built-in ones.
void SetImageButtonImage(HWND button, WindowImage image);
// The mouse cursor over a control; nullptr gives it back the layout's cursor. The caller keeps
// the cursor alive for as long as the control uses it.
void SetControlCursor(HWND control, HCURSOR cursor);
void SetLabelTextColour(HWND label, COLORREF colour);
void SetControlText(HWND control, const std::string& text);
[[nodiscard]] std::string ControlText(HWND control);
// Shows page `index` of a tab control and hides its other pages.
void SelectTabPage(const BuiltForm& form, const ControlSpec& tab, int index);
