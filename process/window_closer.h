#pragma once
// Asking windows to close, the one way every monitor does it: WM_CLOSE with a bounded wait, so
// that hung programs cannot freeze this one.
#include <windows.h>

#include <set>

enum class CloseAnswer { Closed, Refused, NoAnswer };

// The most one tick waits for answers, over all the windows it closes.
inline constexpr DWORD kCloseWaitBudgetMs = 1000;

// One per tick.
class WindowCloser {
public:
    WindowCloser();

    // Sends WM_CLOSE and waits for the answer while the tick's budget lasts: Closed when the
    // window answered 0, Refused for any other answer. A window that did not answer in time
    // before, or any window once the budget is spent, is only posted the message: NoAnswer.
    CloseAnswer Close(HWND window);

private:
    ULONGLONG deadline_;
    std::set<HWND> unanswered_;
};
