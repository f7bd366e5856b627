/*
 * Runs a rule-editor window modally over the window that opened it. Run registers the class,
 * creates the window (WM_CREATE builds the controls from the layout), tells the events object it
 * opened, disables the owner, shows the window centred and pumps messages while hwnd_ is set.
 * HandleMessage gives each message to the form's own handling first. It then turns commands, list
 * notifications and picture-box mouse messages into ModalFormEvents calls that name the control.
 * The background is the skin with the client panel filled in a colour sampled from the skin image.
 * The focused control is remembered across deactivation and restored on reactivation.
 */
#include "windows/modal_form_window.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <memory>
#include <optional>

#include "toolkit/files.h"

namespace {
// The shape that holds every control but the title in these windows.
constexpr char kClientPanel[] = "外形框1";
// Where the skin's background colour is taken from, as a share of its width and height.
constexpr double kBackgroundSpot = 0.85;

// Deleter for unique_ptr, so that the COM stream's reference is released rather than deleted.
struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};

// Registering a second time fails with ERROR_CLASS_ALREADY_EXISTS, which counts as success, so
// each Run after the first reuses the class.
bool RegisterModalClass(const char* className, WNDPROC proc) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The panel is the top-level Shape named kClientPanel, turned from left/top/width/height into a
// rectangle: left 8, top 38, width 698, height 472 gives {8, 38, 706, 510}. With no such shape the
// rectangle is empty and FillRect fills nothing.
RECT PanelRect(const FormTemplate& layout) {
    for (const ControlSpec& control : layout.controls) {
        if (control.name == kClientPanel && control.kind == ControlKind::Shape && control.parent.empty()) {
            return {control.left, control.top, control.left + control.width, control.top + control.height};
        }
    }
    return {};
}

// Decodes the skin bytes again with GDI+ from a memory stream, only to read one pixel. A failure
// in the stream, the decode or the pixel read gives nullopt.
std::optional<COLORREF> SkinBackgroundColour(const std::string& bytes) {
    const std::unique_ptr<IStream, StreamRelease> stream(
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    if (!stream) return std::nullopt;
    const std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromStream(stream.get()));
    if (!image || image->GetLastStatus() != Gdiplus::Ok) return std::nullopt;
    Gdiplus::Color colour;
    // For a 200×100 image the sample is pixel (170, 85); since the share is below 1, truncation
    // keeps it inside the image.
    const auto x = static_cast<INT>(image->GetWidth() * kBackgroundSpot);
    const auto y = static_cast<INT>(image->GetHeight() * kBackgroundSpot);
    if (image->GetPixel(x, y, &colour) != Gdiplus::Ok) return std::nullopt;
    return colour.ToCOLORREF();
}
}  // namespace

ModalFormWindow::ModalFormWindow(const ModalFormKind& kind, HWND owner, ModalFormEvents& events)
    : kind_(kind), owner_(owner), events_(events), panel_(PanelRect(kind.layout)) {}

ModalFormWindow::~ModalFormWindow() {
    if (hwnd_) ::DestroyWindow(hwnd_);
}

// OnOpened comes before the window is shown, so the events can fill controls and call
// FocusControl, which only records focus_ while hidden. ShowCentred then applies that focus.
bool ModalFormWindow::Run(const ModalFormKind& kind, HWND owner, ModalFormEvents& events) {
    if (!RegisterModalClass(kind.className, &ModalFormWindow::WindowProc)) return false;
    ModalFormWindow window(kind, owner, events);
    if (!window.Create()) return false;
    // Set only after Create succeeds, so a window destroyed while being built never calls
    // OnClosing without a matching OnOpened.
    window.opened_ = true;
    events.OnOpened(window);
    if (owner) ::EnableWindow(owner, FALSE);
    window.ShowCentred();
    window.RunLoop();
    if (owner) ::EnableWindow(owner, TRUE);
    return true;
}

bool ModalFormWindow::Create() {
    // A thin border until the skinned frame draws one; a taskbar button of its own, since the
    // window that opened it may be hidden. The layout sets the client size.
    ::CreateWindowExA(WS_EX_APPWINDOW, kind_.className, "", WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0,
                      0, 0, owner_, nullptr, ::GetModuleHandleA(nullptr), this);
    return hwnd_ != nullptr;
}

// Centres by outer size on the primary screen: a 714×536 window on a 1920×1080 screen goes to
// (603, 272). SWP_NOSIZE keeps the size the layout set.
void ModalFormWindow::ShowCentred() {
    RECT bounds{};
    ::GetWindowRect(hwnd_, &bounds);
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - (bounds.right - bounds.left)) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - (bounds.bottom - bounds.top)) / 2;
    ::SetWindowPos(hwnd_, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(hwnd_);
    if (focus_) ::SetFocus(focus_);
}

void ModalFormWindow::RunLoop() {
    MSG message;
    while (hwnd_) {
        const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        // GetMessage failed: the loop stops without closing, and the destructor destroys the
        // window.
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

// A file that cannot be read or loaded drops the panel fill. An image whose pixel cannot be
// sampled keeps the previous brush. The invalidation repaints through WM_ERASEBKGND.
void ModalFormWindow::ApplySkin(const std::string& imagePath) {
    std::string bytes;
    if (!ReadWholeFile(imagePath, bytes) || !skin_.Load(bytes)) {
        panelBrush_.Reset();
    } else if (const std::optional<COLORREF> colour = SkinBackgroundColour(bytes)) {
        panelBrush_.Reset(::CreateSolidBrush(*colour));
    }
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

// Before the window is visible only focus_ is recorded, and ShowCentred applies it.
void ModalFormWindow::FocusControl(HWND control) {
    focus_ = control;
    if (::IsWindowVisible(hwnd_)) ::SetFocus(control);
}

LRESULT ModalFormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFormMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_CREATE:
        // Returning -1 makes CreateWindowExA fail, so Run returns false and the events hear
        // nothing.
        return BuildForm(hwnd_, kind_.layout, form_) ? 0 : -1;
    case WM_ERASEBKGND:
        MsgEraseBackground(reinterpret_cast<HDC>(wParam));
        // Nonzero tells Windows the background is erased, so the default erase does not paint over
        // the skin.
        return 1;
    case WM_COMMAND:
        MsgCommand(wParam, lParam);
        return 0;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        events_.OnNotify(*this, form_.NameOfId(static_cast<int>(header.idFrom)), header);
        return 0;
    }
    case kFormMouseMessage:
        // wParam carries the control id and lParam the mouse message.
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
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(hwnd_, message, wParam, lParam);
}

void ModalFormWindow::MsgEraseBackground(HDC dc) {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    skin_.Paint(dc, client);
    if (panelBrush_) ::FillRect(dc, &panel_, panelBrush_.Get());
}

void ModalFormWindow::MsgCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // A zero lParam means no control sent it, which is how IsDialogMessage delivers Escape as
    // IDCANCEL; any other id of that kind is ignored.
    if (lParam == 0) {
        if (id == IDCANCEL) MsgClose();
        return;
    }
    const WORD code = HIWORD(wParam);
    // Other notification codes, such as edit changes, are dropped.
    if (code == BN_CLICKED || code == STN_CLICKED) events_.OnClicked(*this, form_.NameOfId(id));
}

// A window that is activated again gives the focus to itself; hand it back to the control that
// had it.
bool ModalFormWindow::MsgActivate(WORD state) {
    // On deactivation, remembers which child had the focus; false lets DefWindowProc run.
    if (state == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus && ::IsChild(hwnd_, focus)) focus_ = focus;
        return false;
    }
    // True skips DefWindowProc, so its own focus setting does not override the restored control.
    if (!focus_ || !::IsWindow(focus_)) return false;
    ::SetFocus(focus_);
    return true;
}

void ModalFormWindow::MsgClose() {
    // The owner first, so that it, not some other program, is activated when this window goes.
    if (owner_) ::EnableWindow(owner_, TRUE);
    ::DestroyWindow(hwnd_);
}
