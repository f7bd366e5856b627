#pragma once
// Checking one window the moment an event names it, instead of waiting for the next tick.
#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "popup/popup_rules.h"
#include "popup/popup_tick.h"
#include "popup/window_census.h"

// Which rules may find a window of a given class and title, from the rules' keys: a window's
// check looks up its class and its title instead of comparing it with every rule.
class RuleIndex {
public:
    RuleIndex() = default;
    // `keys` are RuleKeysOf(rows); the index keeps neither, and is asked with the same ones.
    explicit RuleIndex(const std::vector<RuleKeys>& keys);
    // The rules, in list order, whose lookup may take a window of this class and title (both as a
    // look reads them); a rule is left out only when its keys show it cannot.
    [[nodiscard]] std::vector<size_t> RulesFor(const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys,
                                               const std::wstring& className, const std::wstring& title) const;
    // Whether some rule may take a window of this class, whatever its title: when none may, the
    // title need not be read.
    [[nodiscard]] bool MayTakeClass(const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys,
                                    const std::wstring& className) const;

private:
    std::unordered_map<std::wstring, std::vector<size_t>> byClass_;
    std::unordered_map<std::wstring, std::vector<size_t>> byTitle_;
    std::vector<size_t> unindexed_;
};

// What a tick would do about `window`: every rule whose lookup may find it runs in list order as
// the tick runs it, its own lookup first, so it acts on the window the tick would. The other rules
// wait for the tick. This program's own windows are never checked.
void CheckPopupWindow(HWND window, const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys,
                      const RuleIndex& index, PopupActions& actions);
