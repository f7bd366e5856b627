// Counts popup closings as fast as it can with CountAction, into "\config\config.ini" and
// "\log\窗口日志.edb" beside it, the way the popup monitor does; a test ends it with
// TerminateProcess at a random moment.
//
//   action_counter.exe --ready EVENT
//
// The named event is signalled once the first action is counted, so a kill always comes after it.
#include <windows.h>

#include <cstring>

#include "logs/activity_log.h"
#include "toolkit/handles.h"

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--ready") != 0) return 2;
    const KernelHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]));
    if (!ready) return 3;
    const HWND label = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 80, 24, nullptr, nullptr, nullptr, nullptr);
    if (!label) return 4;
    ActionCount count(label);
    ShowCountAtStartup(LogKind::Popup, count);
    CountAction(LogKind::Popup, count, "计数", "关闭");
    ::SetEvent(ready.Get());
    for (;;) CountAction(LogKind::Popup, count, "计数", "关闭");
}
