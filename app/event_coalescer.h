#pragma once
// When an extra monitor pass may run after window, registry or process events: soon after the
// first event, so that a new window has its title and size, and never more than once per 50 ms
// whatever the storm. An event that names one window may instead have that window checked at
// once, a few times per 50 ms; a burst beyond that falls back to the pass. Times are milliseconds
// of any steady clock.
#include <array>
#include <cstdint>
#include <optional>

inline constexpr int kEventMonitors = 4;

class EventCoalescer {
public:
    static constexpr std::int64_t kSettleMs = 20;
    static constexpr std::int64_t kMinimumGapMs = 50;
    static constexpr int kChecksPerGap = 2;

    // An event for `monitor` at `now`: the delay after which its pass should run, or nothing when
    // a pass is already due.
    [[nodiscard]] std::optional<std::int64_t> MarkDue(int monitor, std::int64_t now);
    // An event naming one window at `now`: true when that window may be checked at once, false
    // once kChecksPerGap checks ran within kMinimumGapMs (the event then marks the pass due).
    [[nodiscard]] bool MayCheckAtOnce(int monitor, std::int64_t now);
    // The monitor's pass ran at `now`; events count again from here.
    void PassRan(int monitor, std::int64_t now);
    // Forgets a due pass that will not run (the monitor was switched off).
    void Cancel(int monitor);

private:
    struct State {
        bool due = false;
        std::optional<std::int64_t> lastPass;
        std::optional<std::int64_t> checksSince;
        int checks = 0;
    };
    std::array<State, kEventMonitors> states_{};
};
