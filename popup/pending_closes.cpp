#include "popup/pending_closes.h"

void PendingCloses::Add(HWND window, const PopupRuleRow& row) {
    // Gone already (an answer too late for the wait often destroys the window right after): its
    // thread reads as 0, so it counts as gone at the next look.
    pending_.try_emplace(window, Pending{::GetWindowThreadProcessId(window, nullptr), row});
}

void PendingCloses::Forget(HWND window) { pending_.erase(window); }

std::vector<PopupRuleRow> PendingCloses::TakeGone() {
    std::vector<PopupRuleRow> gone;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (::IsWindow(it->first) && ::GetWindowThreadProcessId(it->first, nullptr) == it->second.threadId) {
            ++it;
            continue;
        }
        gone.push_back(std::move(it->second.row));
        it = pending_.erase(it);
    }
    return gone;
}
