#include "app/event_coalescer.h"

#include <algorithm>

std::optional<std::int64_t> EventCoalescer::MarkDue(int monitor, std::int64_t now) {
    if (monitor < 0 || monitor >= kEventMonitors) return std::nullopt;
    State& state = states_[static_cast<size_t>(monitor)];
    if (state.due) return std::nullopt;
    state.due = true;
    if (!state.lastPass) return kSettleMs;
    return std::max(kSettleMs, *state.lastPass + kMinimumGapMs - now);
}

bool EventCoalescer::MayCheckAtOnce(int monitor, std::int64_t now) {
    if (monitor < 0 || monitor >= kEventMonitors) return false;
    // A pass already due does not stop a check: a window that was not showing yet at its first
    // event is checked again when it shows, without waiting for the pass.
    State& state = states_[static_cast<size_t>(monitor)];
    if (!state.checksSince || now - *state.checksSince >= kMinimumGapMs) {
        state.checksSince = now;
        state.checks = 0;
    }
    if (state.checks >= kChecksPerGap) return false;
    ++state.checks;
    return true;
}

void EventCoalescer::PassRan(int monitor, std::int64_t now) {
    if (monitor < 0 || monitor >= kEventMonitors) return;
    State& state = states_[static_cast<size_t>(monitor)];
    state.due = false;
    state.lastPass = now;
}

void EventCoalescer::Cancel(int monitor) {
    if (monitor < 0 || monitor >= kEventMonitors) return;
    states_[static_cast<size_t>(monitor)].due = false;
}
