#pragma once
// What the top-level windows look like at the start of a tick, so that a tick can skip the
// lookups FindWindowA would answer with no window, or with a window the rule would not act on,
// without asking it.
#include <windows.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "popup/popup_rules.h"
#include "process/window_census.h"

// What the lookup of a rule compares, worked out once for a set of rules (the monitor keeps them
// until its list changes) instead of at every tick.
struct RuleKeys {
    LookupShape shape = LookupShape::None;
    // False for a class the census cannot judge: named by its atom, or not clean GBK.
    bool classComparable = false;
    std::wstring foldedClass;
    bool titleComparable = false;  // clean GBK
    std::wstring foldedTitle;
};
std::vector<RuleKeys> RuleKeysOf(const std::vector<PopupRuleRow>& rows);

// Decides, for each row of one tick, whether its lookup may find a window it acts on.
class TickLookup {
public:
    // `keys` are RuleKeysOf(rows).
    TickLookup(const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys);
    [[nodiscard]] bool MayFind(size_t rule);

private:
    using Candidates = std::vector<const CensusWindow*>;
    bool TitlesPayOff() const;
    // Other programs' windows whose class FindWindowA may take for the rule's class; null when the
    // census cannot tell.
    const Candidates* WindowsOfClass(const RuleKeys& keys) const;
    bool AnyHasSize(const Candidates& windows, const std::string& sizeCell);
    bool FirstOfEachClassHasSize(const Candidates& windows, const std::string& sizeCell);
    const std::string& SizeOf(const CensusWindow& window);

    const std::vector<PopupRuleRow>& rows_;
    const std::vector<RuleKeys>& keys_;
    WindowCensus& census_;
    Candidates others_;
    std::unordered_map<std::wstring, Candidates> byClass_;
    std::unordered_set<std::wstring> titles_;
    bool knowsTitles_ = false;
    std::unordered_map<HWND, std::string> sizes_;
};
