/*
 * Carries out one tick of the popup monitor. Each rule row looks up the first window of its class
 * and title that is not one of this program's own. The row's size and mode then decide whether
 * that window is closed, hidden or left alone. Every side effect goes through a PopupActions
 * object, so the monitor and the tests share the same decisions. RunPopupRules walks the rows in
 * list order, skipping those its TickLookup judges unable to find anything, so a window closed by
 * an earlier row is no longer there for a later one.
 */
#include "popup/popup_tick.h"

#include "process/window_facts.h"
#include "toolkit/gbk_text.h"

namespace {

// An empty cell becomes null, which FindWindowExA takes as any class or any title.
const char* ValueOrAny(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

std::string ClientSizeText(HWND window) {
    RECT client{};
    // With a null window the rectangle stays all zero, so the size text is that of 0 by 0.
    if (window) ::GetClientRect(window, &client);
    return SizeText(client.right, client.bottom);
}

}  // namespace

HWND FindPopupWindow(const PopupRuleRow& row) {
    HWND window = nullptr;
    do {
        // Each pass resumes after the window found last, stepping over this program's windows
        // until a foreign one is found or none is left.
        window = ::FindWindowExA(nullptr, window, ValueOrAny(row.className), ValueOrAny(row.title));
    } while (window && IsOwnWindow(window));
    return window;
}

void ApplyPopupRule(const PopupRuleRow& row, HWND window, PopupActions& actions) {
    ApplyPopupRule(row, PopupRuleActionOf(row), window, actions);
}

void ApplyPopupRule(const PopupRuleRow& row, const PopupRuleAction& action, HWND window, PopupActions& actions) {
    const bool isWindow = window && ::IsWindow(window);
    // The size and window check comes before any mode, so when it fails nothing is hidden, closed
    // or terminated.
    if (!RuleApplies(action, ClientSizeText(window), isWindow)) return;
    switch (action.mode) {
    case PopupMode::Nothing:
        return;
    case PopupMode::Hide:
        if (actions.Hide(row)) actions.LogHidden(row.remark, row.mode);
        if (action.process) actions.Terminate(*action.process);
        return;
    case PopupMode::Close:
        // Only a Closed answer ends the named process and counts at once; an unanswered close is
        // handed on to be counted once the window is gone, and a refusal does nothing.
        switch (actions.Close(window)) {
        case CloseAnswer::Closed:
            if (action.process) actions.Terminate(*action.process);
            actions.CountClosed(row.remark, row.mode);
            return;
        case CloseAnswer::NoAnswer:
            actions.CountWhenGone(window, row);
            return;
        case CloseAnswer::Refused:
            return;
        }
        return;
    }
}

void RunPopupRules(const std::vector<PopupRuleRow>& rows, PopupActions& actions) {
    RunPopupRules(PopupRuleSet(rows), actions);
}

void RunPopupRules(const PopupRuleSet& rules, PopupActions& actions) {
    const std::vector<PopupRuleRow>& rows = rules.Rows();
    TickLookup lookup(rows, rules.Keys());
    for (size_t rule = 0; rule < rows.size(); ++rule) {
        if (!lookup.MayFind(rule)) continue;
        ApplyPopupRule(rows[rule], rules.Actions()[rule], FindPopupWindow(rows[rule]), actions);
    }
}
