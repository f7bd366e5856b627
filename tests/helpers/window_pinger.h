#pragma once
// For the benchmarks that ask how long a window keeps the user waiting: sends it WM_NULL every
// 10 ms from a thread of its own and keeps how long each answer took.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/helpers/clock.h"

class Pinger {
public:
    static constexpr DWORD kPeriodMs = 10;

    explicit Pinger(HWND window) : window_(window), thread_([this] { Run(); }) {}
    ~Pinger() {
        stop_ = true;
        thread_.join();
    }
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    // The waits of the pings sent from now on.
    void Restart() {
        const std::lock_guard<std::mutex> lock(mutex_);
        waits_.clear();
    }
    [[nodiscard]] std::vector<double> Waits() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return waits_;
    }

private:
    void Run() {
        while (!stop_) {
            const double sent = NowMs();
            DWORD_PTR result = 0;
            if (!::SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result)) return;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                waits_.push_back(NowMs() - sent);
            }
            ::Sleep(kPeriodMs);
        }
    }

    HWND window_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<double> waits_;
    std::thread thread_;
};
