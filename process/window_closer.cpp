#include "process/window_closer.h"

WindowCloser::WindowCloser() : deadline_(::GetTickCount64() + kCloseWaitBudgetMs) {}

CloseAnswer WindowCloser::Close(HWND window) {
    const ULONGLONG now = ::GetTickCount64();
    if (unanswered_.count(window) || now >= deadline_) {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        return CloseAnswer::NoAnswer;
    }
    DWORD_PTR answer = 1;
    const auto wait = static_cast<UINT>(deadline_ - now);
    if (!::SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, wait, &answer)) {
        unanswered_.insert(window);
        return CloseAnswer::NoAnswer;
    }
    return answer == 0 ? CloseAnswer::Closed : CloseAnswer::Refused;
}
