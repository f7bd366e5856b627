/*
 * Detects a running copy first by its main window title, then by a named mutex created owned, and
 * shows a fixed informational message box under the shared notice caption.
 */
#include "app/single_instance.h"

#include "app/app_constants.h"
#include "windows/message_texts.h"

bool AnotherInstanceRuns(KernelHandle& mutex) {
    if (::FindWindowA(nullptr, kMainWindowTitle)) return true;
    mutex.Reset(::CreateMutexA(nullptr, TRUE, "Pelvane 单实例"));
    return mutex && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

void ShowAlreadyRunningMessage() {
    ::MessageBoxA(nullptr, "该程序已在运行中,请勿多开！按热键可以呼唤程序显示出来，默认热键 Ctrl+F3 ", kNoticeCaption,
                  MB_OK | MB_ICONINFORMATION);
}
