/*
 * Builds the lookup that PopupRuleSet keeps beside its rules. Each rule is filed once: under its
 * folded class, under its folded title when it compares only a title, or else in an unindexed
 * list. RulesFor takes a window's class and title and returns the numbers of the rules that may
 * take it, in list order. MayTakeClass answers from the class alone. PopupRuleSet works out the
 * keys, the index and the actions once, from its rows.
 */
#include "popup/popup_rule_set.h"

#include <algorithm>

namespace {
// A class named by its atom ("#32770") compares as a number: the text of a window's class then
// says only that its class is one of the system's numbered ones.
bool IsAtomName(const std::wstring& className) { return !className.empty() && className.front() == L'#'; }

// A title-only rule passes whatever the class, and a comparable class must be equal. A class
// starting with '#' that is not comparable takes only windows whose class text also starts with
// '#'. Any other rule passes.
bool ClassMayMatch(const PopupRuleRow& row, const RuleKeys& key, const std::wstring& foldedClass) {
    if (key.shape == LookupShape::TitleOnly) return true;
    if (key.classComparable) return key.foldedClass == foldedClass;
    if (!row.className.empty() && row.className.front() == '#') return IsAtomName(foldedClass);
    return true;
}

// A class-only rule passes any title; otherwise a title that is not comparable passes, and a
// comparable one must be equal.
bool TitleMayMatch(const RuleKeys& key, const std::wstring& foldedTitle) {
    if (key.shape == LookupShape::ClassOnly) return true;
    return !key.titleComparable || key.foldedTitle == foldedTitle;
}
}  // namespace

// A rule with shape None goes nowhere. A comparable class files a rule under that class, even when
// it also has a title. A comparable title-only rule is filed under its title. All other rules go
// to unindexed_, which RulesFor tests one by one.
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

// Unindexed rules are tested on both class and title, class-indexed rules only on the title, and
// title-indexed rules not at all. Each rule is filed in one place, so it is added at most once,
// and the sort puts the numbers from the three sources back into list order.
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
    // A title-indexed rule may match some title, so the answer is true without looking at the
    // class.
    if (!byTitle_.empty()) return true;
    const std::wstring foldedClass = FoldedCase(className);
    if (byClass_.count(foldedClass) != 0) return true;
    return std::any_of(unindexed_.begin(), unindexed_.end(),
                       [&](size_t rule) { return ClassMayMatch(rows[rule], keys[rule], foldedClass); });
}


// keys_ is built from rows_, and index_ from keys_, in the initializer list; this relies on keys_
// being declared before index_. actions_ gets one entry per row, in row order.
PopupRuleSet::PopupRuleSet(std::vector<PopupRuleRow> rows) : rows_(std::move(rows)), keys_(RuleKeysOf(rows_)), index_(keys_) {
    actions_.reserve(rows_.size());
    for (const PopupRuleRow& row : rows_) actions_.push_back(PopupRuleActionOf(row));
}
