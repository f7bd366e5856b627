#pragma once
// One pass of the popup monitor over its rules.
#include <windows.h>

#include <string>
#include <vector>

#include "popup/popup_rule_set.h"
#include "popup/popup_rules.h"
#include "process/window_closer.h"

// What a tick does once a rule applies to the window it found. The monitor does it for real;
// tests and the benchmark record it.
class PopupActions {
public:
    virtual ~PopupActions() = default;
    // Sends or posts WM_CLOSE (WindowCloser): how the window answered, if it did in time.
    virtual CloseAnswer Close(HWND window) = 0;
    // A close was posted, or its answer came too late: the rule's closing is counted once the
    // window is gone (and never when it stays).
    virtual void CountWhenGone(HWND window, const PopupRuleRow& row) = 0;
    // Hides the windows a hide rule names (WindowsToHide); true when a window that showed was hidden.
    virtual bool Hide(const PopupRuleRow& row) = 0;
    virtual void Terminate(const std::string& processName) = 0;
    virtual void LogHidden(const std::string& remark, const std::string& modeText) = 0;
    virtual void CountClosed(const std::string& remark, const std::string& modeText) = 0;
};

// The first window FindWindowA finds for the row's class and title that is not one of this
// program's own: the window a tick would act on. Null when there is none.
HWND FindPopupWindow(const PopupRuleRow& row);

// What one row does with `window`, the result of its lookup (null: none found). A hide is logged
// only when it hid a window that showed, not at every tick while the window stays hidden.
void ApplyPopupRule(const PopupRuleRow& row, HWND window, PopupActions& actions);
// The same with the row's action worked out already (PopupRuleActionOf), as the rule set keeps it.
void ApplyPopupRule(const PopupRuleRow& row, const PopupRuleAction& action, HWND window, PopupActions& actions);

// Every row in order, each with the first window FindWindowA would find for it at its turn that is
// not one of this program's own: those are never closed, hidden or counted. Rows whose lookup
// cannot find anything, judged from one look at all windows when that is cheaper, are not looked up.
void RunPopupRules(const std::vector<PopupRuleRow>& rows, PopupActions& actions);
// The same for the rules the monitor holds.
void RunPopupRules(const PopupRuleSet& rules, PopupActions& actions);
