#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "app/code_page_check.h"
#include "app/main_window.h"
#include "toolkit/toolkit_start.h"
#include "windows/form_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before any folder or file is made: under another code page their names would be garbled.
    if (!RunsInChineseCodePage()) {
        ShowCodePageAdvice();
        return kWrongCodePageExit;
    }
    // A DLL dropped beside the executable must never be picked up by a later LoadLibrary.
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    const ToolkitSession toolkit;

    // mingw's lpCmdLine loses leading GBK bytes of the first argument; __argv does not.
    StartOptions options;
    options.silent = __argc > 1 && std::strcmp(__argv[1], "/S") == 0;

    MainWindow mainWindow;
    if (!mainWindow.Create(instance, options)) return 0;

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (HandleModelessDialogMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
