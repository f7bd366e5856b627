#include "windows/form_window.h"

#include <algorithm>
#include <vector>

#include "toolkit/window_frame.h"
#include "toolkit/window_placement.h"

namespace {
// The shape that holds every control but the title in these windows.
constexpr char kClientPanel[] = "外形框1";
bool RegisterModalClass(const char* className, WNDPROC proc) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    // Double-clicks reach the frame.
    windowClass.style = CS_DBLCLKS;
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

RECT PanelRect(const FormTemplate& layout) {
    for (const ControlSpec& control : layout.controls) {
        if (control.name == kClientPanel && control.kind == ControlKind::Shape && control.parent.empty()) {
            return {control.left, control.top, control.left + control.width, control.top + control.height};
        }
    }
    return {};
}

// The modal windows open now, the last opened last, each with the window it disables.
struct OpenModal {
    HWND window;
    HWND owner;
};
std::vector<OpenModal>& OpenModals() {
    static std::vector<OpenModal> open;
    return open;
}

void ForgetModal(HWND window) {
    auto& open = OpenModals();
    open.erase(std::remove_if(open.begin(), open.end(), [&](const OpenModal& m) { return m.window == window; }),
               open.end());
}

// The modeless windows open now.
std::vector<HWND>& OpenModeless() {
    static std::vector<HWND> open;
    return open;
}

bool OwnerHasOtherModal(HWND owner, HWND except) {
    return std::any_of(OpenModals().begin(), OpenModals().end(),
                       [&](const OpenModal& m) { return m.owner == owner && m.window != except; });
}
}  // namespace

HWND OpenModalWindow() {
    for (auto m = OpenModals().rbegin(); m != OpenModals().rend(); ++m) {
        if (::IsWindow(m->window)) return m->window;
    }
    return nullptr;
}

bool BringModalWindowToFront() {
    const HWND modal = OpenModalWindow();
    if (!modal) return false;
    // A message box of the window is the one that takes input.
    const HWND front = ::GetLastActivePopup(modal);
    ::SetForegroundWindow(front && ::IsWindowVisible(front) ? front : modal);
    return true;
}

bool HandleModelessDialogMessage(MSG& message) {
    for (const HWND window : OpenModeless()) {
        if ((message.hwnd == window || ::IsChild(window, message.hwnd)) && ::IsDialogMessageA(window, &message)) {
            return true;
        }
    }
    return false;
}

FormWindow::FormWindow(const FormKind& kind, HWND owner, FormEvents& events)
    : kind_(kind), owner_(owner), events_(events), panel_(PanelRect(kind.layout)) {}

FormWindow::~FormWindow() {
    if (hwnd_) ::DestroyWindow(hwnd_);
}

bool FormWindow::Run(const FormKind& kind, HWND owner, FormEvents& events) {
    if (!RegisterModalClass(kind.className, &FormWindow::WindowProc)) return false;
    FormWindow window(kind, owner, events);
    if (!window.Create()) return false;
    window.opened_ = true;
    events.OnOpened(window);
    const HWND handle = window.hwnd_;
    OpenModals().push_back({handle, owner});
    if (owner) ::EnableWindow(owner, FALSE);
    window.ShowCentred();
    window.RunLoop();
    if (owner && !OwnerHasOtherModal(owner, handle)) ::EnableWindow(owner, TRUE);
    ForgetModal(handle);
    return true;
}

HWND FormWindow::Open(const FormKind& kind, HWND owner, std::unique_ptr<FormEvents> events) {
    if (!events || !RegisterModalClass(kind.className, &FormWindow::WindowProc)) return nullptr;
    auto* self = new FormWindow(kind, owner, *events);
    if (!self->Create()) {
        delete self;
        return nullptr;
    }
    // From here on the window frees itself, and its behaviour with it, when it is destroyed.
    self->ownedEvents_ = std::move(events);
    self->opened_ = true;
    self->events_.OnOpened(*self);
    const HWND hwnd = self->hwnd_;
    OpenModeless().push_back(hwnd);
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetForegroundWindow(hwnd);
    return hwnd;
}

void FormWindow::FinalMessage() {
    if (ownedEvents_) delete this;
}

bool FormWindow::Create() {
    // Borderless: the skinned frame draws the window. A taskbar button of its own, since the
    // window that opened it may be hidden. The layout sets the client size.
    ::CreateWindowExA(WS_EX_APPWINDOW, kind_.className, "", WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0,
                      0, 0, owner_, nullptr, ::GetModuleHandleA(nullptr), this);
    return hwnd_ != nullptr;
}

// On the monitor of the window that opened it, which may be hidden (it still has a place).
void FormWindow::ShowCentred() {
    RECT bounds{};
    ::GetWindowRect(hwnd_, &bounds);
    const POINT at = CentreInArea(WorkAreaOf(owner_ ? owner_ : hwnd_),
                                  {bounds.right - bounds.left, bounds.bottom - bounds.top});
    ::SetWindowPos(hwnd_, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(hwnd_);
    if (focus_) ::SetFocus(focus_);
}

void FormWindow::RunLoop() {
    MSG message;
    while (hwnd_) {
        const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            // The program is ending: close, and leave the quit for the loop that runs the program.
            ::DestroyWindow(hwnd_);
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // Tab between the controls, and Escape, which arrives as IDCANCEL.
        if (::IsDialogMessageA(hwnd_, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

void FormWindow::ApplySkin(const std::string& imagePath) {
    FrameOptions options;
    options.titleButtons = title_bit::kClose;
    options.noBackgroundDrag = kind_.fixedInPlace;
    if (!::IsRectEmpty(&panel_)) options.panels.push_back(panel_);
    (void)ApplySkinToWindow(hwnd_, imagePath, options);
}

void FormWindow::FocusControl(HWND control) {
    focus_ = control;
    if (::IsWindowVisible(hwnd_)) ::SetFocus(control);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFormMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_CREATE:
        return BuildForm(hwnd_, kind_.layout, form_) ? 0 : -1;
    case WM_COMMAND:
        MsgCommand(wParam, lParam);
        return 0;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        events_.OnNotify(*this, form_.NameOfId(static_cast<int>(header.idFrom)), header);
        return 0;
    }
    case kFormMouseMessage:
        events_.OnPictureMouse(*this, form_.NameOfId(static_cast<int>(wParam)), static_cast<UINT>(lParam));
        return 0;
    case WM_ACTIVATE:
        if (MsgActivate(LOWORD(wParam))) return 0;
        break;
    case WM_CLOSE:
        MsgClose();
        return 0;
    case WM_DESTROY:
        if (opened_) events_.OnClosing(*this);
        if (ownedEvents_) OpenModeless().erase(std::remove(OpenModeless().begin(), OpenModeless().end(), hwnd_),
                                               OpenModeless().end());
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(hwnd_, message, wParam, lParam);
}

void FormWindow::MsgCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (lParam == 0) {
        if (id == IDCANCEL) MsgClose();
        return;
    }
    const WORD code = HIWORD(wParam);
    if (code == BN_CLICKED || code == STN_CLICKED) events_.OnClicked(*this, form_.NameOfId(id));
}

// A window that is activated again gives the focus to itself; hand it back to the control that
// had it.
bool FormWindow::MsgActivate(WORD state) {
    if (state == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus && ::IsChild(hwnd_, focus)) focus_ = focus;
        if (opened_) events_.OnDeactivated(*this);
        return false;
    }
    if (!focus_ || !::IsWindow(focus_)) return false;
    ::SetFocus(focus_);
    return true;
}

void FormWindow::MsgClose() {
    // The owner first, so that it, not some other program, is activated when this window goes.
    EnableOwnerIfLastModal();
    ::DestroyWindow(hwnd_);
}

// Only a modal window disabled its owner, and the owner takes input again only once no other
// modal window over it is open. A modeless window leaves it as it is.
void FormWindow::EnableOwnerIfLastModal() {
    if (!owner_ || ownedEvents_ || OwnerHasOtherModal(owner_, hwnd_)) return;
    ::EnableWindow(owner_, TRUE);
}
