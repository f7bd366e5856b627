#pragma once
// The popup rule table "\config\弹窗管理.zqx" and its record codec: what each field holds, the
// rule read from the current record, the values written, and the cells of a list row.
#include <optional>
#include <string>
#include <vector>

#include "popup/popup_rules.h"
#include "store/table_store.h"
#include "windows/list_row.h"

inline constexpr char kPopupRuleFile[] = "\\config\\弹窗管理.zqx";
inline constexpr char kPopupRuleName[] = "弹窗规则";

namespace popup_field {
inline constexpr int kKind = 1;  // always kPopupRuleName
inline constexpr int kTitle = 2;
inline constexpr int kClass = 3;
inline constexpr int kProcess = 4;
inline constexpr int kSize = 5;
inline constexpr int kRemark = 6;
inline constexpr int kMode = 7;  // 0 close, 1 hide, 2 nothing
}  // namespace popup_field

std::vector<FieldSpec> PopupRuleFields();
void CreatePopupRuleTableIfMissing(const std::string& path);

// A stored popup rule.
struct PopupRule {
    std::string title;
    std::string className;
    std::string process;
    std::string size;
    std::string remark;
    int mode = 0;
};

// What an add or a modify stores. A field without a value is stored empty by an add and kept as
// it is by a modify.
struct PopupRuleInput {
    std::string title;
    std::string className;
    std::optional<std::string> process;
    std::optional<std::string> size;
    std::string remark;
    int mode = 0;
};

// The current record's rule; empty texts and mode 0 when there is none.
PopupRule ReadPopupRule();
std::vector<FieldValue> PopupRuleValues(const PopupRuleInput& rule);

// A list row: "编号" (the record's number), the title, class, process, size and remark, and the
// display text of the mode. The monitor reads its rows back from the main window's list.
inline constexpr int kPopupRuleColumns = 7;
ListRow PopupRuleCells(int number, const PopupRule& rule);
PopupRuleRow PopupRuleRowOfCells(const ListRow& cells);
