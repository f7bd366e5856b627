#pragma once
// How every test waits: for a condition, with a bound, never for a set time.
#include <windows.h>

#include <functional>

// Waits until `condition` holds or `timeoutMs` passes. Meanwhile this thread's messages are
// dispatched, so its windows, timers and message callbacks keep working; on a thread without
// windows that costs nothing. The condition is checked again at least every few milliseconds, for
// conditions that another thread or process changes without telling this one.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);
