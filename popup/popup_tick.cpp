#include "popup/popup_tick.h"

#include "process/window_facts.h"
#include "toolkit/gbk_text.h"

namespace {

const char* ValueOrAny(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

std::string ClientSizeText(HWND window) {
    RECT client{};
    if (window) ::GetClientRect(window, &client);
    return SizeText(client.right, client.bottom);
}

}  // namespace

HWND FindPopupWindow(const PopupRuleRow& row) {
    HWND window = nullptr;
    do {
        window = ::FindWindowExA(nullptr, window, ValueOrAny(row.className), ValueOrAny(row.title));
    } while (window && IsOwnWindow(window));
    return window;
}

void ApplyPopupRule(const PopupRuleRow& row, HWND window, PopupActions& actions) {
    const bool isWindow = window && ::IsWindow(window);
    if (!RuleApplies(row.size, ClientSizeText(window), isWindow)) return;
    switch (ModeOf(row.mode)) {
    case PopupMode::Nothing:
        return;
    case PopupMode::Hide:
        if (actions.Hide(row)) actions.LogHidden(row.remark, row.mode);
        if (!row.process.empty()) actions.Terminate(TrimSpaces(row.process));
        return;
    case PopupMode::Close:
        switch (actions.Close(window)) {
        case CloseAnswer::Closed:
            if (!row.process.empty()) actions.Terminate(TrimSpaces(row.process));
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
    RunKeyedPopupRules(rows, RuleKeysOf(rows), actions);
}

void RunKeyedPopupRules(const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys,
                        PopupActions& actions) {
    TickLookup lookup(rows, keys);
    for (size_t rule = 0; rule < rows.size(); ++rule) {
        if (!lookup.MayFind(rule)) continue;
        ApplyPopupRule(rows[rule], FindPopupWindow(rows[rule]), actions);
    }
}
