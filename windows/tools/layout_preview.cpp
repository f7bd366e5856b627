// Shows the main window's layout over a skin picture, with sample states and counts, so the layout
// can be looked at without running the monitors: layout_preview.exe [skin.png]. The title becomes
// "Pelvane 布局预览" once everything is painted.
#include <windows.h>
#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "toolkit/gdiplus_session.h"
#include "toolkit/handles.h"
#include "windows/form_builder.h"
#include "windows/main_window_layout.h"

namespace {
constexpr char kClassName[] = "PelvaneLayoutPreview";
constexpr char kReadyTitle[] = "Pelvane 布局预览";

// Lives in WinMain's frame and is reached from PreviewProc through GWLP_USERDATA. Members are
// destroyed in reverse order, so skinSelected deselects the bitmap before the bitmap and DC go.
struct Preview {
    BuiltForm form;
    MemoryDcHandle skinDc;
    BitmapHandle skin;
    std::unique_ptr<SelectedObject> skinSelected;
};

// The skin scaled to the client area once, then copied from, as the program paints its own.
void LoadSkin(Preview& preview, const char* path, int width, int height) {
    // With -1 as the length, the count includes the terminator, and the second call fills the
    // buffer.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    std::wstring widePath(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path, -1, widePath.data(), length);
    Gdiplus::Bitmap picture(widePath.c_str());
    // If the picture fails to load, `skin` stays empty, and WM_ERASEBKGND falls back to the class
    // brush.
    if (picture.GetLastStatus() != Gdiplus::Ok) return;
    const WindowDc screen(nullptr);
    preview.skinDc.Reset(::CreateCompatibleDC(screen.Get()));
    // Made compatible with the screen DC rather than the memory DC, whose default bitmap is 1×1
    // monochrome.
    preview.skin.Reset(::CreateCompatibleBitmap(screen.Get(), width, height));
    preview.skinSelected = std::make_unique<SelectedObject>(preview.skinDc.Get(), preview.skin.Get());
    Gdiplus::Graphics graphics(preview.skinDc.Get());
    // Draws the picture at its own width and height from the top-left corner of the client-sized
    // bitmap.
    graphics.DrawImage(&picture, 0, 0, static_cast<INT>(picture.GetWidth()), static_cast<INT>(picture.GetHeight()));
}

void ShowSampleStates(const BuiltForm& form) {
    // All four status buttons get the same on and hover pictures.
    for (const char* name : {"弹窗监控状态显示_按钮", "进程监控状态显示_按钮", "主页监控状态显示_按钮", "网页监控状态显示_按钮"}) {
        SetImageButtonPictures(form.Control(name), "switch_on", "switch_on_hover");
    }
    SetImageButtonPictures(form.Control("一键开启状态_图形按钮"), "status_all", "");
    SetControlText(form.Control("弹窗关闭数量_标签"), "128");
    SetControlText(form.Control("进程关闭数量_标签"), "36");
    SetControlText(form.Control("已保护主页数量_标签"), "5");
    SetControlText(form.Control("已关闭网页数量_标签"), "17");
}

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stays null until WinMain stores the pointer, so messages during creation and BuildForm skip
    // HandleFormMessage.
    auto* preview = reinterpret_cast<Preview*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    LRESULT result = 0;
    if (preview && HandleFormMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_ERASEBKGND: {
        // Without a skin it breaks to DefWindowProcA, which erases with the class brush.
        if (!preview || !preview->skin) break;
        const auto dc = reinterpret_cast<HDC>(wParam);
        RECT box{};
        ::GetClipBox(dc, &box);
        ::BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, preview->skinDc.Get(), box.left,
                 box.top, SRCCOPY);
        return 1;
    }
    // Ends the GetMessageA loop below, which ends the program.
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Kept for the whole of WinMain, so GDI+ is running for LoadSkin and the image buttons.
    const GdiplusSession gdiplus;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PreviewProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // System colour brushes are given as the index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassExA(&windowClass)) return 1;

    Preview preview;
    const WindowHandle window(::CreateWindowExA(0, kClassName, "", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 100, 100, nullptr,
                                                nullptr, instance, nullptr));
    // Either failure exits with code 1 before anything is shown.
    if (!window || !BuildForm(window.Get(), MainWindowLayout(), preview.form)) return 1;
    const FormTemplate& layout = MainWindowLayout();
    // __argc and __argv are the C runtime's command-line globals. An optional first argument is
    // the skin path; without it no skin is loaded.
    if (__argc > 1) LoadSkin(preview, __argv[1], layout.clientWidth, layout.clientHeight);
    ::SetWindowLongPtrA(window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&preview));
    ShowSampleStates(preview.form);
    ::ShowWindow(window.Get(), SW_SHOW);
    ::RedrawWindow(window.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::SetWindowTextA(window.Get(), kReadyTitle);

    MSG message;
    // GetMessageA returns -1 on error and 0 on WM_QUIT, and the > 0 test stops on both.
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
