#include "popup/window_census.h"

#include "toolkit/gbk_text.h"

namespace {
bool HasTitle(const CensusWindow& window, const std::wstring& foldedTitle) {
    return FoldedCase(window.title) == foldedTitle;
}
}  // namespace

TickLookup::TickLookup(const std::vector<PopupRuleRow>& rows) : census_(RecentWindowCensus(CensusReader::Popup)) {
    const DWORD self = ::GetCurrentProcessId();
    for (const CensusWindow& window : census_.Windows()) {
        // This program's windows are skipped by every lookup: they are never acted on.
        if (window.processId == self) continue;
        others_.push_back(&window);
        byClass_[FoldedCase(window.className)].push_back(&window);
    }
    knowsTitles_ = census_.HasTitles() || TitlesPayOff(rows);
    if (!knowsTitles_) return;
    census_.ReadTitles();
    for (const CensusWindow* window : others_) titles_.insert(FoldedCase(window->title));
}

// Whether comparing titles here is cheaper than the lookups would be: each lookup that compares
// titles reads every title of its class again, or all of them without a class.
bool TickLookup::TitlesPayOff(const std::vector<PopupRuleRow>& rows) const {
    int fullLookups = 0;
    int singleLookups = 0;
    Candidates found;
    for (const PopupRuleRow& row : rows) {
        const LookupShape shape = LookupShapeOf(row);
        if (shape == LookupShape::TitleOnly) ++fullLookups;
        if (shape != LookupShape::ClassAndTitle) continue;
        found.clear();
        if (!WindowsOfClass(row.className, found) || found.size() > 1) ++fullLookups;
        if (found.size() == 1) ++singleLookups;
    }
    return TitleCensusPaysOff(fullLookups, singleLookups, static_cast<int>(census_.Windows().size()));
}

bool TickLookup::WindowsOfClass(const std::string& className, Candidates& found) const {
    std::wstring wide;
    if (className.front() == '#' || !WidenGbk(className, wide)) return false;
    const auto windows = byClass_.find(FoldedCase(wide));
    if (windows != byClass_.end()) found = windows->second;
    return true;
}

const std::string& TickLookup::SizeOf(const CensusWindow& window) {
    auto known = sizes_.find(window.window);
    if (known != sizes_.end()) return known->second;
    RECT client{};
    ::GetClientRect(window.window, &client);
    return sizes_.emplace(window.window, SizeText(client.right, client.bottom)).first->second;
}

bool TickLookup::AnyHasSize(const Candidates& windows, const std::string& sizeCell) {
    const std::string size = TrimSpaces(sizeCell);
    for (const CensusWindow* window : windows) {
        if (SizeOf(*window) == size) return true;
    }
    return false;
}

// A lookup by class alone finds the first window of a class it takes: only the first window of
// each class can be what it finds.
bool TickLookup::FirstOfEachClassHasSize(const Candidates& windows, const std::string& sizeCell) {
    std::unordered_set<std::wstring> classes;
    Candidates firsts;
    for (const CensusWindow* window : windows) {
        if (classes.insert(window->className).second) firsts.push_back(window);
    }
    return AnyHasSize(firsts, sizeCell);
}

bool TickLookup::MayFind(const PopupRuleRow& row) {
    const LookupShape shape = LookupShapeOf(row);
    if (shape == LookupShape::None) return false;
    Candidates windows;
    const bool classKnown = shape != LookupShape::TitleOnly && WindowsOfClass(row.className, windows);
    if (classKnown && windows.empty()) return false;
    if (shape == LookupShape::ClassOnly) {
        return !classKnown || row.size.empty() || FirstOfEachClassHasSize(windows, row.size);
    }
    std::wstring title;
    if (!knowsTitles_ || !WidenGbk(row.title, title)) return true;
    const std::wstring folded = FoldedCase(title);
    if (titles_.count(folded) == 0) return false;
    if (row.size.empty()) return true;
    if (!classKnown) windows = others_;
    Candidates titled;
    for (const CensusWindow* window : windows) {
        if (HasTitle(*window, folded)) titled.push_back(window);
    }
    return !titled.empty() && AnyHasSize(titled, row.size);
}
