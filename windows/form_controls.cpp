/*
 * Maps each ControlSpec to a window class and styles, creates the window at an already scaled
 * placement with its size scaled from 96 DPI, and gives most kinds a ControlState. It then sets a
 * shared font and fills in columns, tab items or combo items. RescaleFormControl repeats the size,
 * font, column-width and combo-height steps for a new DPI without creating the window again. Fonts
 * are cached per point size, weight and DPI in one map for the whole process. Tab pages are panel
 * windows that cover their tab control's client area.
 */
#include "windows/form_controls.h"

#include <commctrl.h>

#include <map>
#include <memory>
#include <utility>

#include "toolkit/dpi_scale.h"
#include "toolkit/handles.h"
#include "windows/form_control_state.h"
#include "windows/form_panel.h"

namespace {
// Under Wine the prefix maps this face to WenQuanYi Micro Hei.
constexpr char kFontFace[] = "微软雅黑";
// Used when row.fontPoints is 0.
constexpr int kFontPoints = 9;
// Room for the drop-down part of a combo box below its selection field.
constexpr int kDropDownHeight = 160;

struct WindowKind {
    const char* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind KindWindow(const ControlSpec& row) {
    // Without SS_NOTIFY a static control lets the mouse fall through to its parent, so it would
    // get neither clicks nor WM_SETCURSOR.
    const DWORD notify = row.clickable || row.cursor == ControlCursor::Hand ? SS_NOTIFY : 0;
    switch (row.kind) {
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
        return {WC_STATICA, SS_LEFT | SS_NOPREFIX | notify, 0};
    case ControlKind::Button:
        return {WC_BUTTONA, BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::ImageButton:
        return {WC_BUTTONA, BS_OWNERDRAW, 0};
    case ControlKind::CheckBox:
        return {WC_BUTTONA, BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case ControlKind::RadioButton:
        return {WC_BUTTONA, BS_AUTORADIOBUTTON | WS_TABSTOP, 0};
    case ControlKind::ComboBox:
        return {WC_COMBOBOXA, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case ControlKind::EditBox: {
        // Multi-line text wraps; a single line scrolls sideways.
        const DWORD lines = row.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL : ES_AUTOHSCROLL;
        return {WC_EDITA, lines | (row.readOnly ? ES_READONLY : 0) | WS_TABSTOP, WS_EX_CLIENTEDGE};
    }
    case ControlKind::PictureBox:
    case ControlKind::Shape:
        return {WC_STATICA, SS_OWNERDRAW | notify, 0};
    case ControlKind::Panel:
        return {kFormPanelClass, WS_CLIPCHILDREN, 0};
    case ControlKind::GroupBox:
        return {WC_BUTTONA, BS_GROUPBOX, 0};
    case ControlKind::ListView:
        return {WC_LISTVIEWA,
                static_cast<DWORD>(LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP | (row.ownerData ? LVS_OWNERDATA : 0)),
                WS_EX_CLIENTEDGE};
    case ControlKind::Tab:
        return {WC_TABCONTROLA, WS_CLIPCHILDREN, 0};
    // Timers and common dialogs get a null class name, so CreateFormControl returns nullptr for
    // them.
    case ControlKind::Timer:
    case ControlKind::CommonDialog:
        break;
    }
    return {nullptr, 0, 0};
}

struct FontKey {
    int points;
    bool bold;
    int dpi;
    auto operator<=>(const FontKey&) const = default;
};

HFONT FormFont(int points, bool bold, int dpi) {
    // Shared by every form for the life of the program, so no control outlives its font.
    static std::map<FontKey, FontHandle> fonts;
    // The first lookup of a key inserts an empty handle. A font that fails to be created stays
    // empty and is tried again on the next call.
    FontHandle& font = fonts[{points, bold, dpi}];
    if (!font) {
        // A negative height asks for the character height: 9 points at 96 DPI is MulDiv(9, 96, 72)
        // = 12, so -12; at 144 DPI it is -18.
        const int height = -::MulDiv(points, dpi, 72);
        font.Reset(::CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 kFontFace));
    }
    return font.Get();
}

HFONT FontOf(const ControlSpec& row, int dpi) {
    return FormFont(row.fontPoints ? row.fontPoints : kFontPoints, row.bold, dpi);
}

int ControlHeight(const ControlSpec& row, int dpi) {
    const int height = ScaleToDpi(row.height, dpi);
    // A combo box's window height includes its drop-down list: a 24-pixel row at 96 DPI is made 24
    // + 160 = 184 high.
    return row.kind == ControlKind::ComboBox ? height + ScaleToDpi(kDropDownHeight, dpi) : height;
}

void AddColumns(HWND list, const ControlSpec& row, int dpi) {
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (size_t i = 0; i < row.columns.size(); ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.fmt = LVCFMT_LEFT;
        column.cx = ScaleToDpi(row.columns[i].width, dpi);
        column.pszText = const_cast<char*>(row.columns[i].title.c_str());
        ::SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

void AddTabItems(HWND tab, const ControlSpec& row) {
    for (size_t i = 0; i < row.pages.size(); ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(row.pages[i].caption.c_str());
        ::SendMessageA(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
}

// A drop-down list is as high as its selection field, which is set in item-height units that
// map to the box's height with an offset that differs between systems: correct until it fits.
void FitComboHeight(HWND combo, int height) {
    constexpr int kCorrections = 3;
    // Item height -1 is the selection field's. Each pass measures the box, adds the difference to
    // the field height and sets it: a wanted height of 24 against a measured 22 raises the field
    // by 2. It stops when the box fits, when the field would become zero or less, or after three
    // passes.
    auto fieldHeight = ::SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    for (int i = 0; i < kCorrections; ++i) {
        RECT bounds{};
        ::GetWindowRect(combo, &bounds);
        const int error = height - (bounds.bottom - bounds.top);
        if (error == 0 || fieldHeight + error <= 0) return;
        fieldHeight += error;
        ::SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight);
    }
}

void AddComboItems(HWND combo, const ControlSpec& row, int dpi) {
    for (const std::string& item : row.items) {
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    // Fitted after the items are added, to the row's height without the drop-down part.
    FitComboHeight(combo, ScaleToDpi(row.height, dpi));
}

void FillControl(HWND window, const ControlSpec& row, int dpi) {
    switch (row.kind) {
    case ControlKind::ListView:
        AddColumns(window, row, dpi);
        break;
    case ControlKind::Tab:
        AddTabItems(window, row);
        break;
    case ControlKind::ComboBox:
        AddComboItems(window, row, dpi);
        break;
    default:
        break;
    }
}

// A list view needs nothing the builder keeps, and may hold thousands of rows: every message a
// watched control gets costs a property lookup, a trip to the window server under Wine. A panel is
// the window its code puts there.
bool Watched(const ControlSpec& row) { return row.kind != ControlKind::ListView && row.kind != ControlKind::Panel; }

std::unique_ptr<ControlState> StateFor(const ControlSpec& row) {
    auto state = std::make_unique<ControlState>();
    state->kind = row.kind;
    state->handCursor = row.cursor == ControlCursor::Hand;
    state->clickable = row.clickable;
    // A row with no colour takes the system window-text colour at build time.
    state->textColour = row.textColour.value_or(::GetSysColor(COLOR_WINDOWTEXT));
    state->imageName = row.image;
    state->hoverImageName = row.hoverImage;
    state->image = LoadWindowImage(row.image);
    state->hoverImage = LoadWindowImage(row.hoverImage);
    return state;
}
}  // namespace

HWND CreateFormControl(const ControlSpec& row, const ControlPlacement& at, int id, int dpi) {
    const WindowKind kind = KindWindow(row);
    if (!kind.className) return nullptr;
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (row.visible ? WS_VISIBLE : 0) | kind.style;
    WindowHandle window(::CreateWindowExA(kind.exStyle, kind.className, row.caption.c_str(), style, at.left, at.top,
                                          ScaleToDpi(row.width, dpi), ControlHeight(row, dpi), at.parent,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                          ::GetModuleHandleA(nullptr), nullptr));
    // If the state cannot be attached, the WindowHandle destroys the window on return, and the
    // unattached state is freed with its unique_ptr.
    if (!window || (Watched(row) && !AttachControlState(window.Get(), StateFor(row)))) return nullptr;
    ::SendMessageA(window.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row, dpi)), FALSE);
    FillControl(window.Get(), row, dpi);
    // The caller now owns the window.
    return window.Release();
}

void RescaleFormControl(HWND control, const ControlSpec& row, POINT at, int dpi) {
    ::SetWindowPos(control, nullptr, at.x, at.y, ScaleToDpi(row.width, dpi), ControlHeight(row, dpi),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row, dpi)), FALSE);
    // Column widths are set by index, so the columns are taken to be in the row's order.
    if (row.kind == ControlKind::ListView) {
        for (size_t i = 0; i < row.columns.size(); ++i) {
            ::SendMessageA(control, LVM_SETCOLUMNWIDTH, i, ScaleToDpi(row.columns[i].width, dpi));
        }
    }
    // The new font changes the selection field, so the height is fitted again.
    if (row.kind == ControlKind::ComboBox) FitComboHeight(control, ScaleToDpi(row.height, dpi));
}

void FitTabPage(HWND page) {
    RECT client{};
    ::GetClientRect(::GetParent(page), &client);
    ::SetWindowPos(page, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateTabPage(HWND tab, int index, int id) {
    RECT client{};
    ::GetClientRect(tab, &client);
    // Only page 0 starts visible; SelectTabPage switches pages later.
    const DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (index == 0 ? WS_VISIBLE : 0);
    return ::CreateWindowExA(0, kFormPanelClass, "", style, 0, 0, client.right, client.bottom, tab,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
}
