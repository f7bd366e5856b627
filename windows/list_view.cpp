#include "windows/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "toolkit/drawn_menus.h"

namespace {
// A window property, so that it goes with the list and a new list at the same handle starts at 0.
constexpr char kGenerationProperty[] = "PelvaneListGeneration";

void NoteChange(HWND list) {
    static unsigned long long lastGeneration = 0;
    ::SetPropA(list, kGenerationProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(++lastGeneration)));
}

// Redraw off for the life of the object, then one repaint: a list otherwise repaints and
// recomputes its scroll bars for every row added, even while hidden.
class RedrawPause {
public:
    explicit RedrawPause(HWND list) : list_(list), wasVisible_(HasVisibleStyle(list)) {
        ::SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawPause() {
        ::SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
        // Turning redraw back on may set WS_VISIBLE; a hidden list stays hidden.
        if (!wasVisible_ && HasVisibleStyle(list_)) {
            ::SetWindowLongPtrA(list_, GWL_STYLE, ::GetWindowLongPtrA(list_, GWL_STYLE) & ~WS_VISIBLE);
            return;
        }
        ::InvalidateRect(list_, nullptr, TRUE);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    static bool HasVisibleStyle(HWND window) { return (::GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
    HWND list_;
    bool wasVisible_;
};

// The row inserted at `row` with its first cell, then the other cells; no change noted.
bool InsertRow(HWND list, int row, const std::vector<std::string>& cells) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(cells.empty() ? "" : cells.front().c_str());
    const auto inserted = static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (inserted < 0) return false;
    for (size_t column = 1; column < cells.size(); ++column) {
        LVITEMA cell{};
        cell.iSubItem = static_cast<int>(column);
        cell.pszText = const_cast<char*>(cells[column].c_str());
        if (::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(inserted), reinterpret_cast<LPARAM>(&cell)) ==
            FALSE)
            break;
    }
    return true;
}

// Appends rows with the list sized once and not redrawn until all are in; no change noted.
int InsertRows(HWND list, std::vector<ListRow>::const_iterator from, std::vector<ListRow>::const_iterator to) {
    const MenuHookPause hookPause;
    const RedrawPause pause(list);
    const int first = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    // Room for every row at once instead of growing with each insert.
    ::SendMessageA(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(first + (to - from)), LVSICF_NOINVALIDATEALL);
    int added = 0;
    for (auto row = from; row != to; ++row) {
        if (!InsertRow(list, first + added, *row)) break;
        ++added;
    }
    return added;
}

// Rows waiting to be appended a batch at a time. `rows` holds every row the list will hold, the
// ones already in first, so that readers need not wait for the batches.
constexpr UINT_PTR kBatchTimer = 0x50464c;  // "PFL"
constexpr size_t kBatchRows = 500;

struct PendingRows {
    std::vector<ListRow> rows;
    size_t added = 0;
    unsigned long long generation = 0;  // the list's, when its rows were given
};

std::unordered_map<HWND, PendingRows>& Pending() {
    static std::unordered_map<HWND, PendingRows> pending;
    return pending;
}

void DropPendingRows(HWND list) {
    if (Pending().erase(list) != 0) ::KillTimer(list, kBatchTimer);
}

// The rows waiting for `list`, or null. A list destroyed while it filled leaves its rows behind,
// and a new window may come to have its handle: rows whose list is gone are dropped here.
PendingRows* PendingFor(HWND list) {
    const auto found = Pending().find(list);
    if (found == Pending().end()) return nullptr;
    if (::IsWindow(list) && ListGeneration(list) == found->second.generation) return &found->second;
    Pending().erase(found);
    return nullptr;
}

// Every function below sees the list whole: rows still waiting go in first.
void FinishPendingRows(HWND list) {
    PendingRows* found = PendingFor(list);
    if (!found) return;
    const PendingRows pending = std::move(*found);
    DropPendingRows(list);
    (void)InsertRows(list, pending.rows.begin() + static_cast<std::ptrdiff_t>(pending.added), pending.rows.end());
}

void CALLBACK AppendNextBatch(HWND list, UINT, UINT_PTR, DWORD) {
    PendingRows* found = PendingFor(list);
    if (!found) {
        ::KillTimer(list, kBatchTimer);
        return;
    }
    PendingRows& pending = *found;
    const size_t end = std::min(pending.rows.size(), pending.added + kBatchRows);
    const auto rows = pending.rows.cbegin();
    (void)InsertRows(list, rows + static_cast<std::ptrdiff_t>(pending.added), rows + static_cast<std::ptrdiff_t>(end));
    pending.added = end;
    if (pending.added == pending.rows.size()) DropPendingRows(list);
}

// The rows of owner-data lists (LVS_OWNERDATA), which ask for the cells they draw instead of
// holding them (a Wine list row costs about 2.7 KB). A row is its cells, each ended by '\0': one
// allocation a row instead of one a cell.
struct KeptRows {
    std::vector<std::string> rows;
    int columns = 0;
    unsigned long long generation = 0;  // the list's, when the rows were last changed
};

std::unordered_map<HWND, KeptRows>& Kept() {
    static std::unordered_map<HWND, KeptRows> kept;
    return kept;
}

// Another thread's list is read through its messages, answered on its own thread.
bool OnThisThread(HWND list) { return ::GetWindowThreadProcessId(list, nullptr) == ::GetCurrentThreadId(); }

// The rows kept for `list`, or null; rows left by a destroyed list whose handle came back are
// dropped here, as are those of lists gone meanwhile.
KeptRows* KeptFor(HWND list) {
    const auto found = Kept().find(list);
    if (found == Kept().end()) return nullptr;
    if (::IsWindow(list) && ListGeneration(list) == found->second.generation) return &found->second;
    Kept().erase(found);
    return nullptr;
}

// The rows of an owner-data list, made if it has none; every change to them is noted.
KeptRows& ChangeKept(HWND list) {
    KeptRows* found = KeptFor(list);
    if (!found) {
        std::erase_if(Kept(), [](const auto& entry) { return !::IsWindow(entry.first); });
        found = &Kept()[list];
        found->columns = ListColumnCount(list);
    }
    NoteChange(list);
    found->generation = ListGeneration(list);
    return *found;
}

std::string JoinedRow(const std::vector<std::string>& cells, int columns) {
    std::string row;
    for (size_t column = 0; column < cells.size() && column < static_cast<size_t>(columns); ++column) {
        row += cells[column];
        row += '\0';
    }
    return row;
}

// The `column`th cell of a joined row; empty past its end.
std::string_view JoinedCell(const std::string& row, int column) {
    size_t start = 0;
    for (int skipped = 0; skipped < column; ++skipped) {
        start = row.find('\0', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const size_t end = row.find('\0', start);
    if (end == std::string::npos) return {};
    return std::string_view(row).substr(start, end - start);
}

// The list told its row count; rows already shown stay where they are.
void ShowKeptCount(HWND list, const KeptRows& kept) {
    ::SendMessageA(list, LVM_SETITEMCOUNT, kept.rows.size(), LVSICF_NOSCROLL);
}

int AppendKeptRows(HWND list, std::vector<ListRow>::const_iterator from, std::vector<ListRow>::const_iterator to) {
    KeptRows& kept = ChangeKept(list);
    for (auto row = from; row != to; ++row) kept.rows.push_back(JoinedRow(*row, kept.columns));
    ShowKeptCount(list, kept);
    return static_cast<int>(to - from);
}
}  // namespace

void ClearListRows(HWND list) {
    DropPendingRows(list);
    if (IsOwnerDataList(list)) {
        ChangeKept(list).rows = {};
        // As an emptied list: no row selected or focused when rows come again. Rows first, since
        // the list changes a state row by row.
        ::SendMessageA(list, LVM_SETITEMCOUNT, 0, 0);
        LVITEMA none{};
        none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        return;
    }
    NoteChange(list);
    // The list reports each row it deletes to its parent.
    const MenuHookPause pause;
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
}

bool AppendListRow(HWND list, const std::vector<std::string>& cells) {
    if (IsOwnerDataList(list)) {
        const std::vector<ListRow> rows(1, cells);
        return AppendKeptRows(list, rows.begin(), rows.end()) == 1;
    }
    FinishPendingRows(list);
    NoteChange(list);
    return InsertRow(list, ListRowCount(list), cells);
}

int AppendListRows(HWND list, const std::vector<ListRow>& rows) {
    if (IsOwnerDataList(list)) return rows.empty() ? 0 : AppendKeptRows(list, rows.begin(), rows.end());
    FinishPendingRows(list);
    if (rows.empty()) return 0;
    NoteChange(list);
    return InsertRows(list, rows.begin(), rows.end());
}

void AppendListRowsLater(HWND list, std::vector<ListRow> rows) {
    // An owner-data list takes any number of rows at once.
    if (rows.size() <= kBatchRows || IsOwnerDataList(list)) {
        (void)AppendListRows(list, rows);
        return;
    }
    FinishPendingRows(list);
    NoteChange(list);
    const int columns = ListColumnCount(list);
    std::vector<ListRow> whole = ReadListRows(list, columns);
    for (ListRow& row : rows) {
        // A cell past the list's columns never goes in.
        if (row.size() > static_cast<size_t>(columns)) row.resize(static_cast<size_t>(columns));
        whole.push_back(std::move(row));
    }
    const size_t added = whole.size() - rows.size();
    std::erase_if(Pending(), [](const auto& entry) { return !::IsWindow(entry.first); });
    Pending()[list] = PendingRows{std::move(whole), added, ListGeneration(list)};
    // A timer's turn comes only once no input waits, so input goes first.
    ::SetTimer(list, kBatchTimer, USER_TIMER_MINIMUM, &AppendNextBatch);
}

void VisitListRows(HWND list, int columns, const std::function<void(const ListRow&)>& visit) {
    // One row's cells, filled again for each row: no copy of the whole list is made.
    ListRow cells(static_cast<size_t>(columns > 0 ? columns : 0));
    if (const KeptRows* kept = OnThisThread(list) ? KeptFor(list) : nullptr) {
        for (const std::string& joined : kept->rows) {
            for (int column = 0; column < columns; ++column) {
                cells[static_cast<size_t>(column)].assign(JoinedCell(joined, column));
            }
            visit(cells);
        }
        return;
    }
    if (const PendingRows* pending = PendingFor(list)) {
        for (const ListRow& row : pending->rows) {
            for (int column = 0; column < columns; ++column) {
                cells[static_cast<size_t>(column)] = CellAt(row, static_cast<size_t>(column));
            }
            visit(cells);
        }
        return;
    }
    const MenuHookPause pause;
    const int count = ListRowCount(list);
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < columns; ++column) cells[static_cast<size_t>(column)] = ListCell(list, row, column);
        visit(cells);
    }
}

std::vector<ListRow> ReadListRows(HWND list, int columns) {
    std::vector<ListRow> rows;
    // Copies of exact size: a reader keeps every cell.
    VisitListRows(list, columns, [&rows](const ListRow& cells) { rows.push_back(cells); });
    return rows;
}

int ListColumnCount(HWND list) {
    const auto header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

bool SetListCell(HWND list, int row, int column, const std::string& text) {
    if (IsOwnerDataList(list)) {
        KeptRows& kept = ChangeKept(list);
        if (row < 0 || static_cast<size_t>(row) >= kept.rows.size() || column < 0 || column >= kept.columns) return false;
        std::vector<std::string> cells;
        for (int c = 0; c < kept.columns; ++c) cells.emplace_back(JoinedCell(kept.rows[static_cast<size_t>(row)], c));
        cells[static_cast<size_t>(column)] = text;
        kept.rows[static_cast<size_t>(row)] = JoinedRow(cells, kept.columns);
        ::SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
        return true;
    }
    FinishPendingRows(list);
    NoteChange(list);
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    return ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) != FALSE;
}

std::string ListCell(HWND list, int row, int column) {
    if (const KeptRows* kept = OnThisThread(list) ? KeptFor(list) : nullptr) {
        if (row < 0 || static_cast<size_t>(row) >= kept->rows.size() || column < 0) return {};
        return std::string(JoinedCell(kept->rows[static_cast<size_t>(row)], column));
    }
    FinishPendingRows(list);
    // LVM_GETITEMTEXT gives no length up front: grow until the text no longer fills the buffer.
    std::string text(256, '\0');
    for (;;) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const auto length = static_cast<size_t>(
            ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        if (length + 1 < text.size()) {
            // The list may answer with its own buffer instead of filling ours. A copy of the
            // length read: the buffer's capacity would stay with every cell a monitor keeps.
            return std::string(item.pszText != text.data() ? item.pszText : text.data(), length);
        }
        text.resize(text.size() * 2);
    }
}

int ListRowCount(HWND list) {
    FinishPendingRows(list);
    return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

OwnerDataRowAppender::OwnerDataRowAppender(HWND list) : list_(list) {
    KeptRows& kept = ChangeKept(list);
    rows_ = &kept.rows;
    columns_ = kept.columns;
}

OwnerDataRowAppender::~OwnerDataRowAppender() {
    if (const KeptRows* kept = KeptFor(list_)) ShowKeptCount(list_, *kept);
}

void OwnerDataRowAppender::Add(const ListRow& cells) { rows_->push_back(JoinedRow(cells, columns_)); }

bool IsOwnerDataList(HWND list) { return (::GetWindowLongPtrA(list, GWL_STYLE) & LVS_OWNERDATA) != 0; }

bool AnswerListCell(const NMHDR& header) {
    if (header.code != LVN_GETDISPINFOA) return false;
    const KeptRows* kept = KeptFor(header.hwndFrom);
    if (!kept) return false;
    auto& item = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header)).item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return true;
    std::string_view text;
    if (item.iItem >= 0 && static_cast<size_t>(item.iItem) < kept->rows.size() && item.iSubItem >= 0) {
        text = JoinedCell(kept->rows[static_cast<size_t>(item.iItem)], item.iSubItem);
    }
    // Cut to the buffer: a reader given a full buffer asks again with a larger one (ListCell).
    const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, length);
    item.pszText[length] = '\0';
    return true;
}

unsigned long long ListGeneration(HWND list) {
    return static_cast<ULONG_PTR>(reinterpret_cast<ULONG_PTR>(::GetPropA(list, kGenerationProperty)));
}
