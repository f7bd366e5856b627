/*
 * Converts popup rules to and from the table's seven fields and the list's seven cells.
 * PopupRuleValues writes a record and ReadPopupRule reads the current one. PopupRuleCells makes a
 * list row, and PopupRuleRowOfCells reads that row back for the monitor, leaving out the number
 * cell.
 */
#include "popup/popup_rule_table.h"

#include "popup/popup_rule_text.h"
#include "store/table_creation.h"

using namespace popup_field;

std::vector<FieldSpec> PopupRuleFields() {
    // The field order matches popup_field's numbers 1 to 7.
    return {
        {"规则名称", FieldType::Text, 512}, {"窗口标题", FieldType::Text, 512}, {"窗口类名", FieldType::Text, 512},
        {"窗口进程", FieldType::Text, 512}, {"窗口尺寸", FieldType::Text, 512}, {"窗口备注", FieldType::Text, 512},
        {"执行模式", FieldType::Int, 20},
    };
}

void CreatePopupRuleTableIfMissing(const std::string& path) { CreateProtectedTableIfMissing(path, PopupRuleFields()); }

PopupRule ReadPopupRule() {
    return {ReadText(kTitle), ReadText(kClass), ReadText(kProcess), ReadText(kSize), ReadText(kRemark), ReadInt(kMode)};
}

std::vector<FieldValue> PopupRuleValues(const PopupRuleInput& rule) {
    // An optional without a value becomes FieldValue(), which, as PopupRuleInput says, an add
    // stores empty and a modify keeps as it is.
    const auto valueOf = [](const std::optional<std::string>& text) { return text ? FieldValue(*text) : FieldValue(); };
    return {kPopupRuleName,     rule.title,  rule.className, valueOf(rule.process),
            valueOf(rule.size), rule.remark, rule.mode};
}

ListRow PopupRuleCells(int number, const PopupRule& rule) {
    return {std::to_string(number), rule.title, rule.className, rule.process, rule.size, rule.remark,
            ModeText(rule.mode)};
}

PopupRuleRow PopupRuleRowOfCells(const ListRow& cells) {
    // Cell 0, the number, is dropped. Cell 6 holds the mode's display text, which ModeOf turns
    // back into a mode; stored mode 1 becomes "隐藏" and then Hide.
    return {CellAt(cells, 1), CellAt(cells, 2), CellAt(cells, 3), CellAt(cells, 4), CellAt(cells, 5), CellAt(cells, 6)};
}
