/*
 * Builds a window's controls, timers and popup menus from a FormTemplate and records them in a
 * BuiltForm under their template names. BuildForm checks the template, sizes the client area for
 * the window's DPI and sets the caption; FormAssembler then creates every control in table order,
 * making containers on demand, numbering controls from 1001, timers from 1 and menu commands from
 * 40001, and finally sets up FormScaling. On any failure all it created is destroyed and `out` is
 * left untouched. The other functions look names up in a BuiltForm or change a control's
 * ControlState.
 */
#include "windows/form_builder.h"

#include <commctrl.h>

#include <set>
#include <vector>

#include "toolkit/window_dpi.h"
#include "windows/form_control_state.h"
#include "windows/form_controls.h"
#include "windows/form_dpi.h"
#include "windows/form_menus.h"
#include "windows/form_panel.h"

namespace {
// Control ids and menu command ids never meet, so a WM_COMMAND id names one thing.
constexpr int kFirstControlId = 1001;
// Timer ids are a separate space from WM_COMMAND ids, so starting them at 1 clashes with nothing.
constexpr UINT kFirstMenuItemId = 40001;
constexpr UINT_PTR kFirstTimerId = 1;
}  // namespace

// Creates a template's controls in table order; a control whose page, group box or panel is not
// there yet has its container made first. Every figure of the table is scaled to `dpi`.
class FormAssembler {
public:
    // containerOwners_ maps every container and every tab page name to the spec that creates it,
    // so a child listed before its container can have it made on demand; parents_ collects the
    // names used as a parent.
    FormAssembler(HWND window, const FormTemplate& form, BuiltForm& built, int dpi)
        : window_(window), form_(form), built_(built), dpi_(dpi) {
        for (const ControlSpec& control : form.controls) {
            if (CanHoldControls(control.kind)) containerOwners_[control.name] = &control;
            for (const TabPage& page : control.pages) containerOwners_[page.name] = &control;
            if (!control.parent.empty()) parents_.insert(control.parent);
        }
    }

    // Stops at the first failure and leaves cleanup to the caller's Undo.
    [[nodiscard]] bool Assemble() {
        for (const ControlSpec& control : form_.controls) {
            if (!Create(control)) return false;
        }
        // Frames and panels go under the controls inside them, or their erase would paint over
        // those. A container is made before the ones inside it, so going backwards leaves the
        // outermost at the bottom.
        for (auto container = containers_.rbegin(); container != containers_.rend(); ++container) {
            ::SetWindowPos(*container, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        if (!AssembleMenus()) return false;
        // FormScaling gets a name-to-window map copied once every control exists; timers and menus
        // are not in it.
        std::map<std::string, HWND, std::less<>> windows;
        for (const auto& [name, control] : built_.controls_) windows[name] = control.window;
        built_.scaling_ = std::make_unique<FormScaling>(window_, form_, std::move(windows), dpi_);
        return true;
    }

    // Destroys in reverse creation order, so pages and inner controls go before what holds them;
    // IsWindow skips handles already gone.
    void Undo() {
        for (auto window = created_.rbegin(); window != created_.rend(); ++window) {
            if (::IsWindow(*window)) ::DestroyWindow(*window);
        }
    }

private:
    bool Create(const ControlSpec& control) {
        // A control already made, e.g. a container created early for a child that came first in
        // the table, counts as success, so no control is ever made twice.
        if (built_.controls_.contains(control.name) || built_.timers_.contains(control.name)) return true;
        if (control.kind == ControlKind::Timer) {
            // A timer gets only an id; no window is made for it.
            built_.timers_[control.name] = nextTimerId_++;
            return true;
        }
        // A common dialog gets no window and no entry.
        if (control.kind == ControlKind::CommonDialog) return true;
        ControlPlacement at{};
        // The parent's placement gives the window and offset; this control's scaled position is
        // added, so a control inside a group box is placed at the sum of both scaled offsets.
        if (!Placement(control.parent, at)) return false;
        at.left += ScaleToDpi(control.left, dpi_);
        at.top += ScaleToDpi(control.top, dpi_);
        const HWND window = Register(control.name, CreateFormControl(control, at, nextControlId_, dpi_));
        if (!window) return false;
        // A container's placement is its own position in its parent, so the controls inside it are
        // made as its siblings, offset by it; only containers that something names as parent are
        // pushed to the bottom in Assemble.
        if (CanHoldControls(control.kind)) {
            placements_[control.name] = at;
            if (parents_.contains(control.name)) containers_.push_back(window);
        }
        // Tabs go on to make their pages; every other kind is finished here.
        return control.kind != ControlKind::Tab || CreatePages(control, window);
    }

    bool CreatePages(const ControlSpec& tab, HWND tabWindow) {
        for (size_t i = 0; i < tab.pages.size(); ++i) {
            // Pages take ids from the same counter; controls on a page are made inside the page
            // window at its origin.
            const HWND page = Register(tab.pages[i].name, CreateTabPage(tabWindow, static_cast<int>(i), nextControlId_));
            if (!page) return false;
            placements_[tab.pages[i].name] = {page, 0, 0};
        }
        return true;
    }

    // A null window uses no id; otherwise the handle is kept for Undo and the id advances, so
    // control ids are dense in creation order.
    HWND Register(const std::string& name, HWND window) {
        if (!window) return nullptr;
        created_.push_back(window);
        built_.controls_[name] = {window, nextControlId_};
        built_.namesById_[nextControlId_] = name;
        ++nextControlId_;
        return window;
    }

    bool Placement(const std::string& parent, ControlPlacement& at) {
        if (parent.empty()) {
            at = {window_, 0, 0};
            return true;
        }
        // A parent not yet made is created now through its owning spec, which places itself in its
        // own parent first; a parent name that no spec owns fails the build. A page name maps to
        // its tab, whose creation makes the page.
        if (!placements_.contains(parent)) {
            const auto owner = containerOwners_.find(parent);
            if (owner == containerOwners_.end() || !Create(*owner->second)) return false;
        }
        at = placements_.at(parent);
        return true;
    }

    bool AssembleMenus() {
        // One counter serves all popups in template order.
        UINT nextId = kFirstMenuItemId;
        for (const MenuSpec& popup : form_.menus) {
            std::vector<MenuCommandItem> commands;
            MenuHandle menu = BuildPopupMenu(popup, nextId, commands);
            if (!menu) return false;
            for (MenuCommandItem& command : commands) {
                // Each command id keeps its popup's name and its caption, which MenuItemName and
                // MenuItemId search.
                built_.menuCommands_[command.id] = {popup.name, std::move(command.caption)};
            }
            built_.menus_[popup.name] = std::move(menu);
        }
        return true;
    }

    HWND window_;
    const FormTemplate& form_;
    BuiltForm& built_;
    int dpi_;
    std::map<std::string, const ControlSpec*, std::less<>> containerOwners_;
    std::map<std::string, ControlPlacement, std::less<>> placements_;
    std::set<std::string, std::less<>> parents_;
    std::vector<HWND> created_;
    std::vector<HWND> containers_;
    int nextControlId_ = kFirstControlId;
    UINT_PTR nextTimerId_ = kFirstTimerId;
};

bool BuildForm(HWND window, const FormTemplate& form, BuiltForm& out) {
    // A failure in these checks happens before anything is created.
    if (!window || !IsValidFormTemplate(form) || !RegisterFormPanelClass()) return false;
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&classes);
    const int dpi = DpiOfWindow(window);
    if (!SetScaledClientSize(window, form, dpi)) return false;
    ::SetWindowTextA(window, form.caption.c_str());
    // Controls are gathered in a local BuiltForm and moved into `out` only on success, so a failed
    // build never leaves `out` half filled.
    BuiltForm built;
    FormAssembler assembler(window, form, built, dpi);
    if (!assembler.Assemble()) {
        assembler.Undo();
        return false;
    }
    out = std::move(built);
    return true;
}

BuiltForm::BuiltForm() = default;
BuiltForm::BuiltForm(BuiltForm&&) noexcept = default;
BuiltForm& BuiltForm::operator=(BuiltForm&&) noexcept = default;
BuiltForm::~BuiltForm() = default;

// Without scaling, as before any build, the base DPI is reported.
int BuiltForm::Dpi() const { return scaling_ ? scaling_->Dpi() : kBaseDpi; }

HWND BuiltForm::Control(std::string_view name) const {
    // Unknown names give null here, and 0, an empty view or null in the lookups below, never an
    // error.
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second.window;
}

int BuiltForm::ControlId(std::string_view name) const {
    const auto found = controls_.find(name);
    // Real ids start at 1001, so 0 never names a control.
    return found == controls_.end() ? 0 : found->second.id;
}

std::string_view BuiltForm::NameOfId(int id) const {
    const auto found = namesById_.find(id);
    return found == namesById_.end() ? std::string_view{} : found->second;
}

UINT_PTR BuiltForm::TimerId(std::string_view name) const {
    const auto found = timers_.find(name);
    // Timer ids start at 1, so 0 means no such timer.
    return found == timers_.end() ? 0 : found->second;
}

HMENU BuiltForm::Menu(std::string_view name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second.Get();
}

std::string_view BuiltForm::MenuItemName(UINT id) const {
    const auto found = menuCommands_.find(id);
    return found == menuCommands_.end() ? std::string_view{} : found->second.caption;
}

// A linear scan; an id is returned only when both its popup name and its caption match.
UINT BuiltForm::MenuItemId(std::string_view menu, std::string_view caption) const {
    for (const auto& [id, command] : menuCommands_) {
        if (command.menu == menu && command.caption == caption) return id;
    }
    return 0;
}

void SetImageButtonPictures(HWND button, std::string_view normalImage, std::string_view hoverImage) {
    ControlState* state = ControlStateOf(button);
    if (!state) return;
    // Changing either name drops both doubled images and the flag saying they were looked for, so
    // they are sought again for the new pair; each image is reloaded only when its own name
    // changed.
    if (state->imageName != normalImage || state->hoverImageName != hoverImage) {
        state->looked2x = false;
        state->image2x.reset();
        state->hoverImage2x.reset();
    }
    if (state->imageName != normalImage) {
        state->imageName = normalImage;
        state->image = LoadWindowImage(normalImage);
    }
    if (state->hoverImageName != hoverImage) {
        state->hoverImageName = hoverImage;
        state->hoverImage = LoadWindowImage(hoverImage);
    }
    ::InvalidateRect(button, nullptr, FALSE);
}

// An image given directly has no name, so both names are cleared and a later
// SetImageButtonPictures with any non-empty name reloads.
void SetImageButtonImage(HWND button, WindowImage image) {
    ControlState* state = ControlStateOf(button);
    if (!state) return;
    state->imageName.clear();
    state->hoverImageName.clear();
    state->image2x.reset();
    state->hoverImage2x.reset();
    state->image = std::move(image);
    state->hoverImage.reset();
    ::InvalidateRect(button, nullptr, FALSE);
}

void SetControlCursor(HWND control, HCURSOR cursor) {
    // A control without a ControlState is left alone.
    if (ControlState* state = ControlStateOf(control)) state->cursor = cursor;
}

void SetLabelTextColour(HWND label, COLORREF colour) {
    ControlState* state = ControlStateOf(label);
    // An unchanged colour causes no repaint.
    if (!state || state->textColour == colour) return;
    state->textColour = colour;
    ::InvalidateRect(label, nullptr, TRUE);
}

void SetControlText(HWND control, const std::string& text) {
    ::SetWindowTextA(control, text.c_str());
    // A label drawn over the background repaints whole, never over its old text.
    if (ControlStateOf(control)) ::InvalidateRect(control, nullptr, TRUE);
}

std::string ControlText(HWND control) {
    // GetWindowTextLengthA may report more than GetWindowTextA copies, so the string is cut to the
    // count actually copied; the +1 holds the terminator, and empty text gives "".
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SelectTabPage(const BuiltForm& form, const ControlSpec& tab, int index) {
    const HWND tabWindow = form.Control(tab.name);
    // Unknown tabs and out-of-range indexes do nothing. TCM_SETCURSEL sends no selection-change
    // notification, so the pages are shown and hidden here directly.
    if (!tabWindow || index < 0 || static_cast<size_t>(index) >= tab.pages.size()) return;
    ::SendMessageA(tabWindow, TCM_SETCURSEL, index, 0);
    for (size_t i = 0; i < tab.pages.size(); ++i) {
        ::ShowWindow(form.Control(tab.pages[i].name), static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
    }
}
