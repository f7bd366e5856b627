#pragma once
// Closings whose answer the tick did not wait for: WM_CLOSE posted once the tick's wait was spent,
// or sent to a window that answered too late. Each is counted when its window is gone, once.
#include <windows.h>

#include <unordered_map>
#include <vector>

#include "popup/popup_rules.h"

class PendingCloses {
public:
    // The first rule to close a window is the one counted for it.
    void Add(HWND window, const PopupRuleRow& row);
    // The window answered at last, and the tick counted it.
    void Forget(HWND window);
    // The rules of the windows gone since the last call, one for each window; they are forgotten.
    // A window still there (closing slowly, refusing or hung) stays until it is gone.
    [[nodiscard]] std::vector<PopupRuleRow> TakeGone();
    [[nodiscard]] size_t Size() const { return pending_.size(); }

private:
    struct Pending {
        DWORD threadId;  // a new window given the same handle has another thread, or the same one later
        PopupRuleRow row;
    };
    std::unordered_map<HWND, Pending> pending_;
};
