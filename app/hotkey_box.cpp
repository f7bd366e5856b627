#include "app/hotkey_box.h"

#include <commctrl.h>

#include "app/hotkey_text.h"

namespace {
constexpr UINT_PTR kSubclassId = 0x484b42;  // "HKB"

int ModifierFlagOf(int virtualKey) {
    switch (virtualKey) {
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        return kCtrlFlag;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        return kShiftFlag;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        return kAltFlag;
    default:
        return 0;
    }
}

int HeldModifiers() {
    int flags = 0;
    if (::GetKeyState(VK_CONTROL) < 0) flags |= kCtrlFlag;
    if (::GetKeyState(VK_SHIFT) < 0) flags |= kShiftFlag;
    if (::GetKeyState(VK_MENU) < 0) flags |= kAltFlag;
    return flags;
}
}  // namespace

HotkeyCapture::~HotkeyCapture() { Detach(); }

bool HotkeyCapture::Attach(HWND edit, const std::string& text, HotkeyPair pair, FocusChanged focusChanged) {
    Detach();
    if (!edit || !::SetWindowSubclass(edit, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) return false;
    edit_ = edit;
    pending_ = pair;
    inProgress_.clear();
    focusChanged_ = std::move(focusChanged);
    ::SetWindowTextA(edit_, text.c_str());
    if (::GetFocus() == edit_) SetFocused(true);
    return true;
}

void HotkeyCapture::Detach() {
    if (edit_ && ::IsWindow(edit_)) ::RemoveWindowSubclass(edit_, Proc, kSubclassId);
    edit_ = nullptr;
    SetFocused(false);
    focusChanged_ = nullptr;
}

void HotkeyCapture::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (focusChanged_) focusChanged_(focused);
}

// The key state the system keeps can lag behind the key messages when keys come fast (seen under
// Wine); the modifiers whose own messages the box saw count too.
void HotkeyCapture::KeyDown(int virtualKey) {
    heldInBox_ |= ModifierFlagOf(virtualKey);
    const int flags = HeldModifiers() | heldInBox_;
    inProgress_ = HotkeyTextAfterKeyDown(inProgress_, flags, virtualKey);
    pending_ = {flags, virtualKey};
    ::SetWindowTextA(edit_, inProgress_.c_str());
}

void HotkeyCapture::KeyUp(int virtualKey) {
    heldInBox_ &= ~ModifierFlagOf(virtualKey);
    HotkeyRelease release = HotkeyTextAfterKeyUp(inProgress_);
    inProgress_ = std::move(release.inProgress);
    ::SetWindowTextA(edit_, release.shown.c_str());
}

// Keys never reach the edit control: it would type them, and with Alt held the system would beep
// or look for a menu. Pasting is shut out for the same reason.
LRESULT CALLBACK HotkeyCapture::Proc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* capture = reinterpret_cast<HotkeyCapture*>(data);
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        capture->KeyDown(static_cast<int>(wParam));
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        capture->KeyUp(static_cast<int>(wParam));
        return 0;
    case WM_SETFOCUS:
        capture->SetFocused(true);
        break;
    case WM_KILLFOCUS:
        // A modifier let go elsewhere sends the box no key-up.
        capture->heldInBox_ = 0;
        capture->SetFocused(false);
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_CONTEXTMENU:
        return 0;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(edit, Proc, kSubclassId);
        capture->edit_ = nullptr;
        capture->SetFocused(false);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}
