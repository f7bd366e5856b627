/*
 * UniqueHandle owns one value of its traits' Type and closes it through Traits::Close when it is
 * replaced or destroyed; the aliases below bind each Win32 kind to its traits. WindowDc and
 * SelectedObject are separate scope guards, since undoing each needs a second value (the window,
 * the object it replaced). Locals are destroyed in reverse order, so a GDI object owner declared
 * before its SelectedObject is selected out before it is deleted.
 */
#pragma once
// Move-only owners for the Win32 handles the program takes. Each kind knows its own invalid value
// and how it is released, so nothing leaks on an early return and nothing is freed twice.
#include <windows.h>

#include <utility>

template <typename Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type value) : value_(value) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    // Moving leaves the source holding the invalid value, so only the destination ever closes the
    // handle.
    UniqueHandle(UniqueHandle&& other) noexcept : value_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    [[nodiscard]] Type Get() const { return value_; }
    [[nodiscard]] bool Valid() const { return value_ != Traits::Invalid(); }
    explicit operator bool() const { return Valid(); }

    // Gives up ownership without closing; the caller must close the returned value itself.
    Type Release() { return std::exchange(value_, Traits::Invalid()); }
    // Closes the current value only when it is valid, then adopts the new one; passing the value
    // already held would close it and keep the closed value.
    void Reset(Type value = Traits::Invalid()) {
        if (Valid()) Traits::Close(value_);
        value_ = value;
    }

private:
    Type value_ = Traits::Invalid();
};

namespace handle_traits {
// Choose the traits by what the creating call returns on failure, as the note beside each says;
// with the other choice a failure would look valid and be closed.
struct Kernel {  // OpenProcess, CreateMutexA, CreateProcess: NULL on failure
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::CloseHandle(h); }
};
struct File {  // CreateFileA, CreateToolhelp32Snapshot: INVALID_HANDLE_VALUE on failure
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
};
// Search handles go to FindClose, not CloseHandle, though they share File's invalid value.
struct Find {  // FindFirstFileA: INVALID_HANDLE_VALUE on failure
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::FindClose(h); }
};
struct RegKey {
    using Type = HKEY;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::RegCloseKey(h); }
};
// One traits template serves every GDI object kind aliased below, all released with DeleteObject.
template <typename T>
struct Gdi {
    using Type = T;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteObject(h); }
};
// For DCs released with DeleteDC; a DC from GetDC belongs in WindowDc, which gives it back with
// ReleaseDC.
struct MemoryDc {
    using Type = HDC;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteDC(h); }
};
struct Icon {
    using Type = HICON;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyIcon(h); }
};
struct Menu {
    using Type = HMENU;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyMenu(h); }
};
struct Window {
    using Type = HWND;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyWindow(h); }
};
struct WinEventHook {
    using Type = HWINEVENTHOOK;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::UnhookWinEvent(h); }
};
// Because closing blocks on a callback under way, this handle must not be released from inside its
// own callback.
struct Wait {  // RegisterWaitForSingleObject; closing waits for a callback under way to end
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::UnregisterWaitEx(h, INVALID_HANDLE_VALUE); }
};
}  // namespace handle_traits

using KernelHandle = UniqueHandle<handle_traits::Kernel>;
using FileHandle = UniqueHandle<handle_traits::File>;
using FindHandle = UniqueHandle<handle_traits::Find>;
using RegKeyHandle = UniqueHandle<handle_traits::RegKey>;
using BitmapHandle = UniqueHandle<handle_traits::Gdi<HBITMAP>>;
using FontHandle = UniqueHandle<handle_traits::Gdi<HFONT>>;
using BrushHandle = UniqueHandle<handle_traits::Gdi<HBRUSH>>;
using PenHandle = UniqueHandle<handle_traits::Gdi<HPEN>>;
using RegionHandle = UniqueHandle<handle_traits::Gdi<HRGN>>;
using MemoryDcHandle = UniqueHandle<handle_traits::MemoryDc>;
using IconHandle = UniqueHandle<handle_traits::Icon>;
using MenuHandle = UniqueHandle<handle_traits::Menu>;
using WindowHandle = UniqueHandle<handle_traits::Window>;
using WinEventHookHandle = UniqueHandle<handle_traits::WinEventHook>;
using WaitHandle = UniqueHandle<handle_traits::Wait>;

// A DC from GetDC, given back to its window.
class WindowDc {
public:
    // GetDC may give null; the destructor then releases nothing.
    explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    ~WindowDc() { if (dc_) ::ReleaseDC(hwnd_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    [[nodiscard]] HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// An object selected into a DC, put back when the scope ends.
class SelectedObject {
public:
    // SelectObject returns the object it replaced, or null on failure; the destructor puts that
    // object back.
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
    ~SelectedObject() { if (old_) ::SelectObject(dc_, old_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};
