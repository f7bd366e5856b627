#pragma once
// When an extra monitor pass may run after window, registry or process events: soon after the
// first event, so that a new window has its title and size, and never more than once per 50 ms
// whatever the storm. Times are milliseconds of any steady clock.
#include <array>
#include <cstdint>
#include <optional>

inline constexpr int kEventMonitors = 4;

class EventCoalescer {
public:
    static constexpr std::int64_t kSettleMs = 20;
    static constexpr std::int64_t kMinimumGapMs = 50;

    // An event for `monitor` at `now`: the delay after which its pass should run, or nothing when
    // a pass is already due.
    [[nodiscard]] std::optional<std::int64_t> MarkDue(int monitor, std::int64_t now);
    // The monitor's pass ran at `now`; events count again from here.
    void PassRan(int monitor, std::int64_t now);
    // Forgets a due pass that will not run (the monitor was switched off).
    void Cancel(int monitor);

private:
    struct State {
        bool due = false;
        std::optional<std::int64_t> lastPass;
    };
    std::array<State, kEventMonitors> states_{};
};
