/*
 * Drives the popup rule editor from a test thread through window messages, finding each control by
 * the place its form layout gives it. The constructor maps every layout control name to the child
 * window whose client rectangle and class match, and the accessors read or set control state
 * through that map. Clicks, presses and row selections go through HandleAndAnswer. It sends
 * without blocking and keeps answering message boxes the editor shows until the editor has
 * finished handling the message. RunEditorWith starts the driving thread first, runs the editor's
 * modal loop on the calling thread, and joins the driver once that loop returns.
 */
#include "popup/tests/popup_editor_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <thread>

#include "tests/helpers/helper_process.h"
#include "windows/form_builder.h"
#include "windows/list_view.h"
#include "windows/popup_rule_window_layout.h"

namespace {
constexpr char kCaption[] = "弹窗管理";
// Control id under which GetDlgItemTextA reads a message box's text.
constexpr int kMessageTextId = 0xFFFF;

// The window class each control kind is created with, which ChildAt compares; every kind not
// listed is taken as a Static label.
const char* ClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
        return "Button";
    case ControlKind::ComboBox:
        return "ComboBox";
    case ControlKind::EditBox:
        return "Edit";
    case ControlKind::ListView:
        return "SysListView32";
    default:
        return "Static";
    }
}

// The control's rectangle in the window's client area, across its panel and group box.
RECT PlaceOf(const FormTemplate& layout, const ControlSpec& row) {
    RECT place{row.left, row.top, row.left + row.width, row.top + row.height};
    // Walks up the parent chain, adding each container's offset: a control at (10,20) in a group
    // box at (5,5) inside a panel at (100,0) ends at (115,25). Every parent name must match a
    // control of the layout, or the walk never ends.
    for (std::string parent = row.parent; !parent.empty();) {
        for (const ControlSpec& container : layout.controls) {
            if (container.name != parent) continue;
            ::OffsetRect(&place, container.left, container.top);
            parent = container.parent;
            break;
        }
    }
    return place;
}

HWND ChildAt(HWND window, const RECT& place, const char* className) {
    // The first child whose client rectangle and class both match wins; null when none does.
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT bounds{};
        ::GetWindowRect(child, &bounds);
        ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&bounds), 2);
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        if (::EqualRect(&bounds, &place) && std::string(name) == className) return child;
    }
    return nullptr;
}

// A box of ours once it is up: a box is made hidden and gets its buttons before it shows.
HWND MessageBoxOver(HWND window) {
    // Message boxes have the dialog class #32770; only a visible one owned by the editor window is
    // taken.
    for (HWND box = ::FindWindowA("#32770", nullptr); box; box = ::FindWindowExA(nullptr, box, "#32770", nullptr)) {
        if (::GetWindow(box, GW_OWNER) == window && ::IsWindowVisible(box)) return box;
    }
    return nullptr;
}

// Completion callback of SendMessageCallbackA; its data value is the address of HandleAndAnswer's
// flag.
void CALLBACK MarkHandled(HWND, UINT, ULONG_PTR handled, LRESULT) { *reinterpret_cast<bool*>(handled) = true; }
}  // namespace

void PrintTo(const SeenMessage& message, std::ostream* out) { *out << "{" << message.caption << ", " << message.text << "}"; }

EditorDriver::EditorDriver(HWND window) : window_(window) {
    const FormTemplate& layout = PopupRuleWindowLayout();
    for (const ControlSpec& row : layout.controls) {
        // Common dialogs are not children of the window, so they get no entry; a control that
        // ChildAt cannot find maps to null.
        if (row.kind != ControlKind::CommonDialog) controls_[row.name] = ChildAt(window, PlaceOf(layout, row), ClassOf(row.kind));
    }
}

HWND EditorDriver::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    // An unknown name gives null, which the senders then pass to SendMessageA as their target.
    return found == controls_.end() ? nullptr : found->second;
}

void EditorDriver::SetText(const std::string& control, const std::string& text) const {
    ::SendMessageA(Control(control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string EditorDriver::Text(const std::string& control) const { return ControlText(Control(control)); }

bool EditorDriver::Checked(const std::string& checkBox) const {
    return ::SendMessageA(Control(checkBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// CB_GETCURSEL gives -1 when nothing is selected.
int EditorDriver::Mode() const {
    return static_cast<int>(::SendMessageA(Control("执行模式_组合框"), CB_GETCURSEL, 0, 0));
}

void EditorDriver::SelectMode(int index) const {
    ::SendMessageA(Control("执行模式_组合框"), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int EditorDriver::Rows() const { return ListRowCount(Control("窗口监控管理_超级列表框")); }

std::string EditorDriver::Cell(int row, int column) const {
    return ListCell(Control("窗口监控管理_超级列表框"), row, column);
}

HWND EditorDriver::Focus() const {
    // cbSize must be set before the call; the focus read is that of the editor's GUI thread, not
    // of this one.
    GUITHREADINFO info{sizeof info};
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus;
}

SeenMessages EditorDriver::Click(const std::string& control, int answer) const {
    return HandleAndAnswer(Control(control), BM_CLICK, 0, 0, answer);
}

SeenMessages EditorDriver::SetChecked(const std::string& checkBox, bool checked) const {
    // Already in the wanted state it is not clicked, so it shows no boxes.
    return Checked(checkBox) == checked ? SeenMessages{} : Click(checkBox, IDYES);
}

SeenMessages EditorDriver::Press(const std::string& label) const {
    // Down and up are sent apart at client point (5,5); the boxes from both are returned in order.
    SeenMessages seen = HandleAndAnswer(Control(label), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), IDOK);
    const SeenMessages afterUp = HandleAndAnswer(Control(label), WM_LBUTTONUP, 0, MAKELPARAM(5, 5), IDOK);
    seen.insert(seen.end(), afterUp.begin(), afterUp.end());
    return seen;
}

SeenMessages EditorDriver::SelectRow(int row) const {
    LVITEMA item{};
    // Selects and focuses the row through HandleAndAnswer, so boxes the selection change raises
    // get answered.
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    return HandleAndAnswer(Control("窗口监控管理_超级列表框"), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&item), IDOK);
}

SeenMessages EditorDriver::HandleAndAnswer(HWND target, UINT message, WPARAM wParam, LPARAM lParam, int answer) const {
    SeenMessages seen;
    bool handled = false;
    // Returns at once; fails when the target is not a window, such as a name the map does not
    // hold.
    if (!::SendMessageCallbackA(target, message, wParam, lParam, MarkHandled, reinterpret_cast<ULONG_PTR>(&handled))) {
        ADD_FAILURE() << "the control is not there";
        return seen;
    }
    // The callback arrives while this thread pumps its messages, as WaitUntil does.
    while (WaitUntil([&] { return handled || MessageBoxOver(window_); }) && !handled) {
        const HWND box = MessageBoxOver(window_);
        char caption[128] = {};
        char text[1024] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        ::GetDlgItemTextA(box, kMessageTextId, text, sizeof text);
        seen.push_back({caption, text});
        ::SendMessageA(::GetDlgItem(box, answer), BM_CLICK, 0, 0);
        if (!WaitUntil([&] { return !::IsWindow(box); })) break;
    }
    EXPECT_TRUE(handled) << "the editor did not finish handling the message";
    return seen;
}

bool RunEditorWith(PopupEditorHost& host, const std::function<void(EditorDriver&)>& script) {
    // Waits until the editor is visible, since RunPopupRuleWindow creates it only after this
    // thread has started.
    std::thread user([&] {
        HWND window = nullptr;
        const bool up = WaitUntil([&] {
            window = ::FindWindowA(kPopupRuleWindowClass, kCaption);
            return window && ::IsWindowVisible(window);
        });
        if (up) {
            EditorDriver driver(window);
            script(driver);
        } else {
            ADD_FAILURE() << "the editor did not open";
        }
        // Posted rather than sent, so this thread does not wait on the editor; closing it lets
        // RunPopupRuleWindow return and the join below finish.
        if (::IsWindow(window)) ::PostMessageA(window, WM_CLOSE, 0, 0);
    });
    // The modal loop runs here, so the messages the script thread sends with SendMessageCallbackA
    // are handled on this thread.
    const bool ran = RunPopupRuleWindow(host);
    user.join();
    return ran;
}
