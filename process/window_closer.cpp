#include "process/window_closer.h"

#include <set>

namespace {
// Windows that let a wait run out. Posting to them costs nothing, and a program that hangs
// (under Wine IsHungAppWindow tells only after five seconds) is waited for once, not every tick.
std::set<HWND>& UnansweredWindows() {
    static std::set<HWND> windows;
    return windows;
}

void ForgetDestroyedWindows(std::set<HWND>& windows) {
    for (auto it = windows.begin(); it != windows.end();) {
        it = ::IsWindow(*it) ? std::next(it) : windows.erase(it);
    }
}
}  // namespace

WindowCloser::WindowCloser() : deadline_(::GetTickCount64() + kCloseWaitBudgetMs) {
    ForgetDestroyedWindows(UnansweredWindows());
}

CloseAnswer WindowCloser::Close(HWND window) {
    std::set<HWND>& unanswered = UnansweredWindows();
    const ULONGLONG now = ::GetTickCount64();
    if (unanswered.count(window) || now >= deadline_ || ::IsHungAppWindow(window)) {
        // A window gone before the post never got it: nothing to wait for.
        return ::PostMessageA(window, WM_CLOSE, 0, 0) ? CloseAnswer::NoAnswer : CloseAnswer::Refused;
    }
    DWORD_PTR answer = 1;
    const auto wait = static_cast<UINT>(deadline_ - now);
    if (!::SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, wait, &answer)) {
        unanswered.insert(window);
        return CloseAnswer::NoAnswer;
    }
    return answer == 0 ? CloseAnswer::Closed : CloseAnswer::Refused;
}
