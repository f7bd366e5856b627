#pragma once
// What the top-level windows look like at the start of a tick, so that a tick can skip the
// lookups FindWindowA would answer with no window, without asking it.
#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "popup/popup_rules.h"
#include "process/window_facts.h"

// The folded titles of every top-level window.
class TitleCensus {
public:
    explicit TitleCensus(const std::vector<WindowFacts>& windows);
    // False only when no window had a title FindWindowA would take for `title`.
    [[nodiscard]] bool MayHaveTitle(const std::string& title) const;

private:
    std::unordered_set<std::wstring> titles_;
};

// Decides, for each row of one tick, whether its lookup may find a window.
class TickLookup {
public:
    explicit TickLookup(const std::vector<PopupRuleRow>& rows);
    [[nodiscard]] bool MayFind(const PopupRuleRow& row) const;

private:
    enum class ClassWindows { None, One, Many };
    ClassWindows ProbeClass(const std::string& className);

    std::map<std::string, ClassWindows> classes_;
    std::optional<TitleCensus> census_;
};
