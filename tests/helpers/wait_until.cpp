/*
 * Runs a poll loop: it drains the thread's message queue, tests the condition, and otherwise
 * sleeps in MsgWaitForMultipleObjects until new input arrives or at most kPollMs pass, returning
 * false once GetTickCount64 reaches the deadline.
 */
#include "tests/helpers/wait_until.h"

#include <algorithm>

namespace {
constexpr ULONGLONG kPollMs = 10;
}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        if (condition()) return true;
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(deadline - now, kPollMs)),
                                    QS_ALLINPUT);
    }
}
