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

void CheckPopupWindow(HWND window, const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys,
                      const RuleIndex& index, PopupActions& actions) {
    if (!::IsWindow(window) || IsOwnWindow(window)) return;
    for (const size_t rule : index.RulesFor(rows, keys, ClassNameOf(window), TitleOf(window))) {
        ApplyPopupRule(rows[rule], FindPopupWindow(rows[rule]), actions);
    }
}
