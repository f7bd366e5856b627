/*
 * Drives a rule editor from a second thread as a user would. RunEditorWith waits on that thread
 * for the editor's window to show, wraps it in a RuleEditorDriver, runs the script and then posts
 * WM_CLOSE, while the calling thread runs the editor. The driver finds each control by matching
 * its layout rectangle and class against the window's children, and reads or sets it by messages.
 * Clicks and other actions that may open message boxes or file dialogs go through HandleAndAnswer.
 * It sends without blocking, then answers each dialog over the window until the editor's handler
 * returns, and records their captions, texts and offered file names.
 */
#include "windows/tests/rule_editor_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <thread>

#include "tests/helpers/helper_process.h"
#include "tests/helpers/wait_until.h"
#include "windows/form_builder.h"
#include "windows/list_view.h"

namespace {
// The id through which a message box's text is read.
constexpr int kMessageTextId = 0xFFFF;
// A file dialog's name box (cmb13).
constexpr int kFileNameId = 1148;
// The combo box that Mode and SelectMode work on.
constexpr char kModeCombo[] = "执行模式_组合框";

// The class each kind is matched by; any kind not listed is looked for as "Static".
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
    // Adds each container's left and top while walking up the parent names; a control at (10, 20)
    // in a group box at (5, 100) on a panel at (0, 30) lands at (15, 150).
    RECT place{row.left, row.top, row.left + row.width, row.top + row.height};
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

// Walks only the window's direct children. It maps each child's screen rectangle into the window's
// client area and returns the first child whose rectangle and class both match, or nullptr.
HWND ChildAt(HWND window, const RECT& place, const char* className) {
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
    // Walks the top-level "#32770" windows in search order and returns the first visible one owned
    // by window.
    for (HWND box = ::FindWindowA("#32770", nullptr); box; box = ::FindWindowExA(nullptr, box, "#32770", nullptr)) {
        if (::GetWindow(box, GW_OWNER) == window && ::IsWindowVisible(box)) return box;
    }
    return nullptr;
}

// The topmost of them: a box over a dialog of ours comes before that dialog.
HWND DialogOver(HWND window) {
    // Looks one owner level deeper only: a box owned by our box wins over it, otherwise our box
    // itself.
    const HWND ours = MessageBoxOver(window);
    if (ours == nullptr) return nullptr;
    const HWND over = MessageBoxOver(ours);
    return over ? over : ours;
}

// Completion callback for SendMessageCallbackA: the data is the address of the waiting call's
// flag, and the result is ignored.
void CALLBACK MarkHandled(HWND, UINT, ULONG_PTR handled, LRESULT) { *reinterpret_cast<bool*>(handled) = true; }
}  // namespace

void PrintTo(const SeenMessage& message, std::ostream* out) { *out << "{" << message.caption << ", " << message.text << "}"; }

// Every row except CommonDialog rows gets an entry, nullptr if no child matched, because those
// rows have no window to find.
RuleEditorDriver::RuleEditorDriver(HWND window, const EditorUnderTest& editor) : window_(window), list_(editor.list) {
    for (const ControlSpec& row : editor.layout.controls) {
        if (row.kind != ControlKind::CommonDialog) {
            controls_[row.name] = ChildAt(window, PlaceOf(editor.layout, row), ClassOf(row.kind));
        }
    }
}

// An unknown or unmatched name gives nullptr, and the messages below then go to no window.
HWND RuleEditorDriver::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

void RuleEditorDriver::SetText(const std::string& control, const std::string& text) const {
    ::SendMessageA(Control(control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string RuleEditorDriver::Text(const std::string& control) const { return ControlText(Control(control)); }

bool RuleEditorDriver::Checked(const std::string& checkBox) const {
    return ::SendMessageA(Control(checkBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// CB_GETCURSEL gives the selected index, or -1 when nothing is selected.
int RuleEditorDriver::Mode() const { return static_cast<int>(::SendMessageA(Control(kModeCombo), CB_GETCURSEL, 0, 0)); }

void RuleEditorDriver::SelectMode(int index) const {
    ::SendMessageA(Control(kModeCombo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int RuleEditorDriver::Rows() const { return ListRowCount(Control(list_)); }

// The header's item count sets how many cells the row returns, one per column.
std::vector<std::string> RuleEditorDriver::Row(int row) const {
    const HWND list = Control(list_);
    const HWND header = ListView_GetHeader(list);
    std::vector<std::string> cells;
    for (int column = 0; column < Header_GetItemCount(header); ++column) cells.push_back(ListCell(list, row, column));
    return cells;
}

// Asks for the focus on the editor's GUI thread, not this one; info is zeroed apart from its size,
// so a failed call gives null.
HWND RuleEditorDriver::Focus() const {
    GUITHREADINFO info{sizeof info};
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus;
}

// Every dialog the click opens is answered with answer, except file dialogs, which are cancelled.
SeenMessages RuleEditorDriver::Click(const std::string& control, int answer) const {
    return HandleAndAnswer(Control(control), BM_CLICK, 0, 0, answer);
}

// A label is pressed as a button-down and then a button-up at (5, 5), each answered with IDOK; the
// messages of both come back in order.
SeenMessages RuleEditorDriver::Press(const std::string& label) const {
    SeenMessages seen = HandleAndAnswer(Control(label), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), IDOK);
    const SeenMessages afterUp = HandleAndAnswer(Control(label), WM_LBUTTONUP, 0, MAKELPARAM(5, 5), IDOK);
    seen.insert(seen.end(), afterUp.begin(), afterUp.end());
    return seen;
}

// The list's thread reads item through the pointer, so item must stay on this stack while
// HandleAndAnswer waits for the handler.
SeenMessages RuleEditorDriver::SelectRow(int row) const {
    LVITEMA item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    return HandleAndAnswer(Control(list_), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item),
                           IDOK);
}

// No scripted answers, so only the messages recorded on the way are kept.
SeenMessages RuleEditorDriver::HandleAndAnswer(HWND target, UINT message, WPARAM wParam, LPARAM lParam,
                                               int answer) const {
    return HandleAndAnswer(target, message, wParam, lParam, {}, answer).messages;
}

SeenDialogs RuleEditorDriver::ClickAnswering(const std::string& control,
                                             const std::vector<DialogAnswer>& answers) const {
    return HandleAndAnswer(Control(control), BM_CLICK, 0, 0, answers, IDOK);
}

// Answers run in order; once they run out, file dialogs are cancelled and other boxes get
// otherwise. With one answer and two boxes, the first box gets the answer and the second gets
// otherwise.
SeenDialogs RuleEditorDriver::HandleAndAnswer(HWND target, UINT message, WPARAM wParam, LPARAM lParam,
                                              const std::vector<DialogAnswer>& answers, int otherwise) const {
    SeenDialogs seen;
    bool handled = false;
    // SendMessageCallbackA returns at once; false means the send could not be made, for example to
    // a null control.
    if (!::SendMessageCallbackA(target, message, wParam, lParam, MarkHandled, reinterpret_cast<ULONG_PTR>(&handled))) {
        ADD_FAILURE() << "the control is not there";
        return seen;
    }
    size_t next = 0;
    // The callback arrives while this thread pumps its messages, as WaitUntil does.
    while (WaitUntil([&] { return handled || DialogOver(window_); }) && !handled) {
        const HWND box = DialogOver(window_);
        const bool fileDialog = ::GetDlgItem(box, kFileNameId) != nullptr;
        const DialogAnswer answer =
            next < answers.size() ? answers[next] : DialogAnswer{fileDialog ? IDCANCEL : otherwise, {}};
        ++next;
        char caption[128] = {};
        char text[1024] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        // A file dialog's offered name is recorded, and the scripted name is typed in only for
        // IDOK. Any other button closes the dialog as IDCANCEL.
        if (fileDialog) {
            ::GetDlgItemTextA(box, kFileNameId, text, sizeof text);
            seen.offeredNames.emplace_back(text);
            if (answer.button == IDOK) ::SetDlgItemTextA(box, kFileNameId, answer.fileName.c_str());
            ::PostMessageA(box, WM_COMMAND, answer.button == IDOK ? IDOK : IDCANCEL, 0);
        } else {
            ::GetDlgItemTextA(box, kMessageTextId, text, sizeof text);
            seen.messages.push_back({caption, text});
            ::SendMessageA(::GetDlgItem(box, answer.button), BM_CLICK, 0, 0);
        }
        // Gone, or covered by the question it asks (a file dialog's overwrite prompt).
        if (!WaitUntil([&] { return !::IsWindow(box) || DialogOver(window_) != box; })) break;
    }
    EXPECT_TRUE(handled) << "the editor did not finish handling the message";
    return seen;
}

// run executes on the calling thread and returns only after the editor closes, so the user thread
// must post WM_CLOSE before the join. It posts only if the window still exists, which also covers
// a window that never opened.
bool RunEditorWith(const EditorUnderTest& editor, const std::function<bool()>& run,
                   const std::function<void(RuleEditorDriver&)>& script) {
    std::thread user([&] {
        HWND window = nullptr;
        const bool up = WaitUntil([&] {
            window = ::FindWindowA(editor.className, nullptr);
            return window && ::IsWindowVisible(window);
        });
        if (up) {
            RuleEditorDriver driver(window, editor);
            script(driver);
        } else {
            ADD_FAILURE() << "the editor did not open";
        }
        if (::IsWindow(window)) ::PostMessageA(window, WM_CLOSE, 0, 0);
    });
    const bool ran = run();
    user.join();
    return ran;
}
