#pragma once
// The popup monitor's rules as the program holds them: taken as a whole from the rule file, and
// with everything a tick or a window's check works out from a rule done once, when they change.
#include <string>
#include <unordered_map>
#include <vector>

#include "popup/popup_rules.h"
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

class PopupRuleSet {
public:
    PopupRuleSet() = default;
    explicit PopupRuleSet(std::vector<PopupRuleRow> rows);

    // The rules in their order, cells as the rule list shows them (the log takes their texts).
    [[nodiscard]] const std::vector<PopupRuleRow>& Rows() const { return rows_; }
    // What each rule does with the window it found (PopupRuleActionOf).
    [[nodiscard]] const std::vector<PopupRuleAction>& Actions() const { return actions_; }
    // What each rule's lookup compares (RuleKeysOf).
    [[nodiscard]] const std::vector<RuleKeys>& Keys() const { return keys_; }
    [[nodiscard]] const RuleIndex& Index() const { return index_; }

private:
    std::vector<PopupRuleRow> rows_;
    std::vector<PopupRuleAction> actions_;
    std::vector<RuleKeys> keys_;
    RuleIndex index_;
};
