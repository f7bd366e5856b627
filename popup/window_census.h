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

// Decides, for each row of one tick, whether its lookup may find a window it acts on.
class TickLookup {
public:
    explicit TickLookup(const std::vector<PopupRuleRow>& rows);
    [[nodiscard]] bool MayFind(const PopupRuleRow& row);

private:
    using Candidates = std::vector<const CensusWindow*>;
    bool TitlesPayOff(const std::vector<PopupRuleRow>& rows) const;
    // Other programs' windows whose class FindWindowA may take for `className`; false when the
    // census cannot tell (a class named by its atom, or not clean GBK).
    bool WindowsOfClass(const std::string& className, Candidates& found) const;
    bool AnyHasSize(const Candidates& windows, const std::string& sizeCell);
    bool FirstOfEachClassHasSize(const Candidates& windows, const std::string& sizeCell);
    const std::string& SizeOf(const CensusWindow& window);

    WindowCensus& census_;
    Candidates others_;
    std::unordered_map<std::wstring, Candidates> byClass_;
    std::unordered_set<std::wstring> titles_;
    bool knowsTitles_ = false;
    std::unordered_map<HWND, std::string> sizes_;
};
