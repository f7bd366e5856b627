#include "windows/list_view.h"

#include <commctrl.h>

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
}  // namespace

void ClearListRows(HWND list) {
    NoteChange(list);
    // The list reports each row it deletes to its parent.
    const MenuHookPause pause;
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
}

bool AppendListRow(HWND list, const std::vector<std::string>& cells) {
    NoteChange(list);
    return InsertRow(list, ListRowCount(list), cells);
}

int AppendListRows(HWND list, const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty()) return 0;
    NoteChange(list);
    const MenuHookPause hookPause;
    const RedrawPause pause(list);
    const int first = ListRowCount(list);
    // Room for every row at once instead of growing with each insert.
    ::SendMessageA(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(first) + rows.size(), LVSICF_NOINVALIDATEALL);
    int added = 0;
    for (const std::vector<std::string>& cells : rows) {
        if (!InsertRow(list, first + added, cells)) break;
        ++added;
    }
    return added;
}

bool SetListCell(HWND list, int row, int column, const std::string& text) {
    NoteChange(list);
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    return ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) != FALSE;
}

std::string ListCell(HWND list, int row, int column) {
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
            // The list may answer with its own buffer instead of filling ours.
            if (item.pszText != text.data()) return std::string(item.pszText, length);
            text.resize(length);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

int ListRowCount(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

unsigned long long ListGeneration(HWND list) {
    return static_cast<ULONG_PTR>(reinterpret_cast<ULONG_PTR>(::GetPropA(list, kGenerationProperty)));
}
