#pragma once
// The object behind a top-level window: attached to its HWND at WM_NCCREATE (CreateWindowExA's
// last argument is the object), handed every message, and detached at WM_NCDESTROY. An object that
// owns itself (a modeless window) frees itself in FinalMessage(), called last.
#include <windows.h>

template <typename Derived>
class BaseWindow {
protected:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        Derived* self = nullptr;
        if (message == WM_NCCREATE) {
            self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            self->hwnd_ = hwnd;
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<Derived*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        }
        if (!self) return ::DefWindowProcA(hwnd, message, wParam, lParam);
        const LRESULT result = self->HandleMessage(message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
            if constexpr (requires { self->FinalMessage(); }) self->FinalMessage();
        }
        return result;
    }

    HWND hwnd_ = nullptr;
};
