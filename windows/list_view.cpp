#include "windows/list_view.h"

#include <commctrl.h>

#include <algorithm>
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
}  // namespace

void ClearListRows(HWND list) {
    DropPendingRows(list);
    NoteChange(list);
    // The list reports each row it deletes to its parent.
    const MenuHookPause pause;
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
}

bool AppendListRow(HWND list, const std::vector<std::string>& cells) {
    FinishPendingRows(list);
    NoteChange(list);
    return InsertRow(list, ListRowCount(list), cells);
}

int AppendListRows(HWND list, const std::vector<ListRow>& rows) {
    FinishPendingRows(list);
    if (rows.empty()) return 0;
    NoteChange(list);
    return InsertRows(list, rows.begin(), rows.end());
}

void AppendListRowsLater(HWND list, std::vector<ListRow> rows) {
    if (rows.size() <= kBatchRows) {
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

std::vector<ListRow> ReadListRows(HWND list, int columns) {
    if (const PendingRows* pending = PendingFor(list)) {
        std::vector<ListRow> rows = pending->rows;
        for (ListRow& row : rows) row.resize(static_cast<size_t>(columns));
        return rows;
    }
    const MenuHookPause pause;
    const int count = ListRowCount(list);
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int row = 0; row < count; ++row) {
        ListRow cells;
        cells.reserve(static_cast<size_t>(columns));
        for (int column = 0; column < columns; ++column) cells.push_back(ListCell(list, row, column));
        rows.push_back(std::move(cells));
    }
    return rows;
}

int ListColumnCount(HWND list) {
    const auto header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

bool SetListCell(HWND list, int row, int column, const std::string& text) {
    FinishPendingRows(list);
    NoteChange(list);
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    return ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) != FALSE;
}

std::string ListCell(HWND list, int row, int column) {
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

unsigned long long ListGeneration(HWND list) {
    return static_cast<ULONG_PTR>(reinterpret_cast<ULONG_PTR>(::GetPropA(list, kGenerationProperty)));
}
