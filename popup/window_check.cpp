#include "popup/window_check.h"

#include <algorithm>

#include "process/window_facts.h"

namespace {
// A class named by its atom ("#32770") compares as a number: the text of a window's class then
// says only that its class is one of the system's numbered ones.
bool IsAtomName(const std::wstring& className) { return !className.empty() && className.front() == L'#'; }

bool ClassMayMatch(const PopupRuleRow& row, const RuleKeys& key, const std::wstring& foldedClass) {
    if (key.shape == LookupShape::TitleOnly) return true;
    if (key.classComparable) return key.foldedClass == foldedClass;
    if (!row.className.empty() && row.className.front() == '#') return IsAtomName(foldedClass);
    return true;
}

bool TitleMayMatch(const RuleKeys& key, const std::wstring& foldedTitle) {
    if (key.shape == LookupShape::ClassOnly) return true;
    return !key.titleComparable || key.foldedTitle == foldedTitle;
}
}  // namespace

RuleIndex::RuleIndex(const std::vector<RuleKeys>& keys) {
    for (size_t rule = 0; rule < keys.size(); ++rule) {
        const RuleKeys& key = keys[rule];
        if (key.shape == LookupShape::None) continue;
        if (key.shape != LookupShape::TitleOnly && key.classComparable) {
            byClass_[key.foldedClass].push_back(rule);
        } else if (key.shape == LookupShape::TitleOnly && key.titleComparable) {
            byTitle_[key.foldedTitle].push_back(rule);
        } else {
            unindexed_.push_back(rule);
        }
    }
}

std::vector<size_t> RuleIndex::RulesFor(const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys,
                                        const std::wstring& className, const std::wstring& title) const {
    const std::wstring foldedClass = FoldedCase(className);
    const std::wstring foldedTitle = FoldedCase(title);
    std::vector<size_t> rules;
    for (const size_t rule : unindexed_) {
        if (ClassMayMatch(rows[rule], keys[rule], foldedClass) && TitleMayMatch(keys[rule], foldedTitle)) {
            rules.push_back(rule);
        }
    }
    if (const auto found = byClass_.find(foldedClass); found != byClass_.end()) {
        for (const size_t rule : found->second) {
            if (TitleMayMatch(keys[rule], foldedTitle)) rules.push_back(rule);
        }
    }
    // Title-only rules are indexed by their whole title, which is all they compare.
    if (const auto found = byTitle_.find(foldedTitle); found != byTitle_.end()) {
        rules.insert(rules.end(), found->second.begin(), found->second.end());
    }
    std::sort(rules.begin(), rules.end());
    return rules;
}

bool RuleIndex::MayTakeClass(const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys,
                             const std::wstring& className) const {
    if (!byTitle_.empty()) return true;
    const std::wstring foldedClass = FoldedCase(className);
    if (byClass_.count(foldedClass) != 0) return true;
    return std::any_of(unindexed_.begin(), unindexed_.end(),
                       [&](size_t rule) { return ClassMayMatch(rows[rule], keys[rule], foldedClass); });
}

void CheckPopupWindow(HWND window, const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys,
                      const RuleIndex& index, PopupActions& actions) {
    // Under Wine each fact of another program's window is a trip to the server: the class first,
    // which is "" once the window is gone, then the title only if the class leaves a rule.
    const std::wstring className = ClassNameOf(window);
    if (className.empty() || !index.MayTakeClass(rows, keys, className)) return;
    const std::vector<size_t> rules = index.RulesFor(rows, keys, className, TitleOf(window));
    if (rules.empty() || IsOwnWindow(window)) return;
    for (const size_t rule : rules) ApplyPopupRule(rows[rule], FindPopupWindow(rows[rule]), actions);
}
