#pragma once
// Asking windows to close, the one way every monitor does it: WM_CLOSE with a bounded wait, so
// that hung programs cannot freeze this one.
#include <windows.h>

enum class CloseAnswer { Closed, Refused, NoAnswer };

// The most one tick waits for answers, over all the windows it closes; the main window stays
// answering in between.
inline constexpr DWORD kCloseWaitBudgetMs = 500;

// One per tick.
class WindowCloser {
public:
    WindowCloser();

    // Sends WM_CLOSE and waits for the answer while the tick's budget lasts: Closed when the
    // window answered 0, Refused for any other answer. A window the system reports hung, one that
    // did not answer in time before (in this tick or an earlier one), or any window once the
    // budget is spent, is only posted the message: NoAnswer (Refused when the post fails, the
    // window being gone).
    CloseAnswer Close(HWND window);

private:
    ULONGLONG deadline_;
};
