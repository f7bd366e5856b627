/*
 * RuleKeysOf works out each rule's lookup shape and its case-folded wide class and title once for
 * a rule list. TickLookup then takes the recent-window census, leaves out this program's windows,
 * and groups the others by folded class. It reads titles only when the census has them or when
 * reading them once is cheaper. MayFind answers for each rule whether its lookup could find a
 * window it acts on. rows and keys are held by reference, so they must outlive the TickLookup.
 */
#include "popup/window_census.h"

#include "toolkit/gbk_text.h"

namespace {
// An empty list, which differs from null: null means the class cannot be judged, while this means
// a judged class has no windows.
const std::vector<const CensusWindow*> kNoWindows;
}  // namespace

std::vector<RuleKeys> RuleKeysOf(const std::vector<PopupRuleRow>& rows) {
    std::vector<RuleKeys> keys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const PopupRuleRow& row = rows[i];
        RuleKeys& key = keys[i];
        key.shape = LookupShapeOf(row);
        // None rows keep the default keys, with nothing marked comparable.
        if (key.shape == LookupShape::None) continue;
        std::wstring wide;
        // The conditions run in order, so WidenGbk is skipped for an empty class name or one
        // starting with '#'; wide is then reused for the title.
        key.classComparable = !row.className.empty() && row.className.front() != '#' && WidenGbk(row.className, wide);
        if (key.classComparable) key.foldedClass = FoldedCase(wide);
        key.titleComparable = WidenGbk(row.title, wide);
        if (key.titleComparable) key.foldedTitle = FoldedCase(wide);
    }
    return keys;
}

TickLookup::TickLookup(const std::vector<PopupRuleRow>& rows, const std::vector<RuleKeys>& keys)
    : rows_(rows), keys_(keys), census_(RecentWindowCensus(CensusReader::Popup)) {
    const DWORD self = ::GetCurrentProcessId();
    for (const CensusWindow& window : census_.Windows()) {
        // This program's windows are skipped by every lookup: they are never acted on.
        if (window.processId == self) continue;
        others_.push_back(&window);
        // Keys are folded the same way as RuleKeys::foldedClass so that WindowsOfClass can find
        // them.
        byClass_[FoldedCase(window.className)].push_back(&window);
    }
    // When this is false, titles_ stays empty, and MayFind cannot rule out a rule by its title.
    knowsTitles_ = census_.HasTitles() || TitlesPayOff();
    if (!knowsTitles_) return;
    census_.ReadTitles();
    for (const CensusWindow* window : others_) titles_.insert(FoldedCase(window->title));
}

// Whether comparing titles here is cheaper than the lookups would be: each lookup that compares
// titles reads every title of its class again, or all of them without a class.
bool TickLookup::TitlesPayOff() const {
    // For example, a TitleOnly rule plus a ClassAndTitle rule whose class has 3 windows gives 2
    // full lookups. A ClassAndTitle rule whose class has 1 window adds a single lookup. A class
    // with no windows adds nothing.
    int fullLookups = 0;
    int singleLookups = 0;
    for (const RuleKeys& key : keys_) {
        if (key.shape == LookupShape::TitleOnly) ++fullLookups;
        if (key.shape != LookupShape::ClassAndTitle) continue;
        const Candidates* found = WindowsOfClass(key);
        if (!found || found->size() > 1) ++fullLookups;
        if (found && found->size() == 1) ++singleLookups;
    }
    return TitleCensusPaysOff(fullLookups, singleLookups, static_cast<int>(census_.Windows().size()));
}

const TickLookup::Candidates* TickLookup::WindowsOfClass(const RuleKeys& keys) const {
    // Callers must treat null as unknown, not as no windows.
    if (!keys.classComparable) return nullptr;
    const auto windows = byClass_.find(keys.foldedClass);
    return windows == byClass_.end() ? &kNoWindows : &windows->second;
}

const std::string& TickLookup::SizeOf(const CensusWindow& window) {
    // Each window's client rect is queried at most once per TickLookup. The client rect starts at
    // 0,0, so right and bottom are the width and height.
    auto known = sizes_.find(window.window);
    if (known != sizes_.end()) return known->second;
    RECT client{};
    ::GetClientRect(window.window, &client);
    return sizes_.emplace(window.window, SizeText(client.right, client.bottom)).first->second;
}

bool TickLookup::AnyHasSize(const Candidates& windows, const std::string& sizeCell) {
    // The cell is trimmed once, so " 300x200 " matches "300x200".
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
        // Windows whose class names differ only in case share one folded group, but each exact
        // name keeps its own first window.
        if (classes.insert(window->className).second) firsts.push_back(window);
    }
    return AnyHasSize(firsts, sizeCell);
}

bool TickLookup::MayFind(size_t rule) {
    const PopupRuleRow& row = rows_[rule];
    const RuleKeys& keys = keys_[rule];
    if (keys.shape == LookupShape::None) return false;
    const Candidates* ofClass = keys.shape == LookupShape::TitleOnly ? nullptr : WindowsOfClass(keys);
    // The class is known and has no other program's window, so the lookup finds nothing this rule
    // acts on.
    if (ofClass && ofClass->empty()) return false;
    if (keys.shape == LookupShape::ClassOnly) {
        return !ofClass || row.size.empty() || FirstOfEachClassHasSize(*ofClass, row.size);
    }
    if (!knowsTitles_ || !keys.titleComparable) return true;
    // No other program's window has this title, so the lookup cannot find one it acts on.
    if (titles_.count(keys.foldedTitle) == 0) return false;
    if (row.size.empty()) return true;
    Candidates titled;
    // TitleOnly rules have no class group, so they search all other programs' windows.
    for (const CensusWindow* window : ofClass ? *ofClass : others_) {
        if (FoldedCase(window->title) == keys.foldedTitle) titled.push_back(window);
    }
    return !titled.empty() && AnyHasSize(titled, row.size);
}
