#pragma once
// For the latency benchmarks: when a window of the benchmark is sent WM_CLOSE, and the median and
// 95th percentile of many such times.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/helpers/clock.h"

namespace closing_clock {
inline double g_closedAt = 0;
inline WNDPROC g_previous = nullptr;

inline LRESULT CALLBACK NotingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        g_closedAt = NowMs();
        ::DestroyWindow(window);
        return 0;
    }
    return g_previous ? ::CallWindowProcA(g_previous, window, message, wParam, lParam)
                      : ::DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace closing_clock

inline void PumpMessages() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
}

// Pumps until `window`, made at `start`, is sent WM_CLOSE; the moment it came, or 0 when none came
// within 5 s (the window is then destroyed here). A window of the benchmark's own class has
// closing_clock::NotingProcedure as its procedure; one of another class is subclassed (`subclass`).
inline double WaitForClosing(HWND window, double start, bool subclass) {
    closing_clock::g_closedAt = 0;
    closing_clock::g_previous = nullptr;
    if (subclass) {
        closing_clock::g_previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&closing_clock::NotingProcedure)));
    }
    while (closing_clock::g_closedAt == 0 && NowMs() - start < 5000) {
        PumpMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    if (closing_clock::g_closedAt == 0) ::DestroyWindow(window);
    return closing_clock::g_closedAt;
}

inline void PrintLatencyFigures(const char* what, std::vector<double> samples) {
    if (samples.empty()) {
        std::printf("%-36s no samples\n", what);
        return;
    }
    std::sort(samples.begin(), samples.end());
    std::printf("%-36s median %7.2f ms   95th %7.2f ms   (%zu samples)\n", what, samples[samples.size() / 2],
                samples[std::min(samples.size() - 1, samples.size() * 95 / 100)], samples.size());
}
