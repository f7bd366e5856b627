#include "windows/list_view.h"

#include <commctrl.h>

namespace {
// A window property, so that it goes with the list and a new list at the same handle starts at 0.
constexpr char kGenerationProperty[] = "PelvaneListGeneration";

void NoteChange(HWND list) {
    static unsigned long long lastGeneration = 0;
    ::SetPropA(list, kGenerationProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(++lastGeneration)));
}
}  // namespace

void ClearListRows(HWND list) {
    NoteChange(list);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
}

bool AppendListRow(HWND list, const std::vector<std::string>& cells) {
    NoteChange(list);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = ListRowCount(list);
    item.pszText = const_cast<char*>(cells.empty() ? "" : cells.front().c_str());
    const auto row = static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0) return false;
    for (size_t column = 1; column < cells.size(); ++column) {
        if (!SetListCell(list, row, static_cast<int>(column), cells[column])) break;
    }
    return true;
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
