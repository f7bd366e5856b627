#pragma once
// Rule tables shown in report lists: the editors' lists, and the main window's working copies that
// the monitors read. Each kind's record codec says what a row holds.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "windows/list_row.h"
#include "windows/list_view.h"

// The row of the current record, which is the `number`th (1-based).
using RowOfRecord = std::function<ListRow(int number)>;

// Empties `list`, then adds one row per record of the current table: an owner-data list takes
// them as read, another a batch at a time (AppendListRowsLater). Neither opens nor closes the
// table; leaves it on its last record.
void FillRuleList(HWND list, const RowOfRecord& rowOfRecord);

// The table file opened, read and closed again, its rows added to `list` as FillRuleList adds
// them; an unreadable file leaves `list` empty.
void LoadRuleList(HWND list, const std::string& tablePath, const RowOfRecord& rowOfRecord);

// A monitor's rules as read from its list, kept as values and read again only once the list has
// changed (ListGeneration), instead of every cell at every tick.
template <typename Rule>
class CachedListRules {
public:
    using Decode = Rule (*)(const ListRow& cells);
    CachedListRules(int columns, Decode decode) : columns_(columns), decode_(decode) {}

    const std::vector<Rule>& Of(HWND list) {
        const unsigned long long generation = ListGeneration(list);
        readAgain_ = generation == 0 || list != list_ || generation != generation_;
        if (!readAgain_) return rules_;
        rules_.clear();
        VisitListRows(list, columns_, [this](const ListRow& cells) { rules_.push_back(decode_(cells)); });
        list_ = list;
        generation_ = generation;
        return rules_;
    }

    // Whether the last Of() read the list again: what a caller works out from the rules is stale.
    [[nodiscard]] bool ReadAgain() const { return readAgain_; }

private:
    int columns_;
    Decode decode_;
    bool readAgain_ = true;
    HWND list_ = nullptr;
    unsigned long long generation_ = 0;
    std::vector<Rule> rules_;
};
