#pragma once
// The settings center's hotkey box: the keys pressed in it become the hotkey's text and its
// pending (modifiers, key) pair; nothing typed ever lands in it as text.
#include <windows.h>

#include <functional>
#include <string>

struct HotkeyPair {
    int flags = 0;  // 1 Ctrl, 2 Shift, 4 Alt
    int key = 0;    // virtual-key code
};

class HotkeyCapture {
public:
    HotkeyCapture() = default;
    ~HotkeyCapture();
    HotkeyCapture(const HotkeyCapture&) = delete;
    HotkeyCapture& operator=(const HotkeyCapture&) = delete;

    // Told true when the box takes the keyboard focus and false when it loses it (or stops
    // capturing with the focus): while the box has the focus, the program's own hotkey is let go
    // so that its keys reach the box.
    using FocusChanged = std::function<void(bool focused)>;

    // Starts capturing in `edit`, which shows `text`, with `pair` pending until a key is pressed.
    [[nodiscard]] bool Attach(HWND edit, const std::string& text, HotkeyPair pair, FocusChanged focusChanged = {});
    void Detach();
    [[nodiscard]] HotkeyPair Pending() const { return pending_; }

private:
    static LRESULT CALLBACK Proc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);
    void SetFocused(bool focused);

    HWND edit_ = nullptr;
    std::string inProgress_;  // starts empty whatever the box shows
    HotkeyPair pending_;
    int heldInBox_ = 0;  // modifiers whose key went down in the box and has not come up
    FocusChanged focusChanged_;
    bool focused_ = false;
};
