#include "popup/tests/rule_list.h"

#include <commctrl.h>

#include <string>

#include "popup/popup_monitor.h"

namespace {
// Column headers in the order Add fills them: column 0 is the row number and columns 1 to 6 follow
// the fields of PopupRuleRow.
constexpr const char* kColumns[] = {"编号", "窗口标题", "窗口类名", "窗口进程", "窗口尺寸", "窗口备注", "执行模式"};

void SetCell(HWND list, int row, int column, const std::string& text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}
}  // namespace

RuleList::RuleList() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    // WS_POPUP without WS_VISIBLE keeps the parent hidden; the list and the label are its
    // children, so destroying it takes them too.
    parent_.Reset(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr));
    list_ = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 600, 300, parent_.Get(), nullptr,
                              nullptr, nullptr);
    label_ = ::CreateWindowExA(0, "STATIC", "0", WS_CHILD, 0, 300, 100, 20, parent_.Get(), nullptr, nullptr, nullptr);
    count_ = ActionCount(label_);
    count_.Show("0");
    for (int column = 0; column < 7; ++column) {
        LVCOLUMNA spec{};
        spec.mask = LVCF_TEXT | LVCF_WIDTH;
        spec.cx = 100;
        spec.pszText = const_cast<char*>(kColumns[column]);
        ::SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&spec));
    }
}

void RuleList::Add(const PopupRuleRow& row) {
    // The new row's index is the current item count, so rows are appended; on a third Add the
    // count is 2, so the index is 2 and the number is "3".
    const int index = static_cast<int>(::SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0));
    const std::string number = std::to_string(index + 1);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<char*>(number.c_str());
    ::SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // This order must match kColumns 1 to 6, or the cells land under the wrong headers.
    const std::string* cells[] = {&row.title, &row.className, &row.process, &row.size, &row.remark, &row.mode};
    for (int column = 1; column < 7; ++column) SetCell(list_, index, column, *cells[column - 1]);
}

// The list is emptied first, so the numbering starts again at 1.
void RuleList::Set(const std::vector<PopupRuleRow>& rows) {
    ::SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
    for (const PopupRuleRow& row : rows) Add(row);
}

PopupRuleSet RuleList::Rules() const { return PopupRuleSet(ReadPopupRuleRows(list_)); }
