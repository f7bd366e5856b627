/*
 * Maps a web-page rule between the table's four fields, the values written, and list cells;
 * web_field numbers count from 1 in table order (name, title, mode, remark), while list cells run
 * number, title, remark, mode text.
 */
#include "webpage/web_rule_table.h"

#include "store/table_creation.h"
#include "webpage/web_page_rule_text.h"

using namespace web_field;

std::vector<FieldSpec> WebRuleFields() {
    return {
        {"规则名称", FieldType::Text, 512},
        {"网页标题", FieldType::Text, 512},
        {"执行模式", FieldType::Int, 20},
        {"窗口备注", FieldType::Text, 512},
    };
}

void CreateWebRuleTableIfMissing(const std::string& path) { CreateProtectedTableIfMissing(path, WebRuleFields()); }

WebPageRule ReadWebPageRule() { return {ReadText(kTitle), ReadInt(kMode), ReadText(kRemark)}; }

std::vector<FieldValue> WebPageRuleValues(const WebPageRule& rule) {
    // The values go in field order, the kind field always taking kWebRuleName.
    return {kWebRuleName, rule.title, rule.mode, rule.remark};
}

ListRow WebPageRuleCells(int number, const WebPageRule& rule) {
    return {std::to_string(number), rule.title, rule.remark, WebPageModeText(rule.mode)};
}

WebPageRuleRow WebPageRuleRowOfCells(const ListRow& cells) {
    // Cell 0, the number, is dropped; cells 1 to 3 become title, remark and mode text, the order
    // WebPageRuleCells writes them in.
    return {CellAt(cells, 1), CellAt(cells, 2), CellAt(cells, 3)};
}
