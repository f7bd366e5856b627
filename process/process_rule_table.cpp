/*
 * Defines the five text fields of the process rule table and converts between its records,
 * ProcessRuleRow and list cells. Field 1 holds the kind name, and fields 2 to 5 hold the rule.
 */
#include "process/process_rule_table.h"

#include "store/table_creation.h"

using namespace process_field;

// All five fields are text fields limited to 512.
std::vector<FieldSpec> ProcessRuleFields() {
    return {
        {"规则名称", FieldType::Text, 512}, {"程序进程", FieldType::Text, 512}, {"后台进程", FieldType::Text, 512},
        {"依赖进程", FieldType::Text, 512}, {"进程备注", FieldType::Text, 512},
    };
}

void CreateProcessRuleTableIfMissing(const std::string& path) {
    CreateProtectedTableIfMissing(path, ProcessRuleFields());
}

ProcessRuleRow ReadProcessRule() {
    return {ReadText(kProgram), ReadText(kBackground), ReadText(kDependent), ReadText(kRemark)};
}

std::vector<FieldValue> ProcessRuleValues(const ProcessRuleRow& rule) {
    // The values follow field order, so the kind name goes into field 1 (kKind).
    return {kProcessRuleName, rule.program, rule.background, rule.dependent, rule.remark};
}

ListRow ProcessRuleCells(int number, const ProcessRuleRow& rule) {
    // The number becomes the decimal text of the "编号" cell, for example 3 gives "3".
    return {std::to_string(number), rule.program, rule.background, rule.dependent, rule.remark};
}

ProcessRuleRow ProcessRuleOfCells(const ListRow& cells) {
    // Cell 0 is the number and is not part of the rule.
    return {CellAt(cells, 1), CellAt(cells, 2), CellAt(cells, 3), CellAt(cells, 4)};
}
