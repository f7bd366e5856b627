#include "process/process_rule_table.h"

#include "store/table_creation.h"

std::vector<FieldSpec> ProcessRuleFields() {
    return {
        {"规则名称", FieldType::Text, 512}, {"程序进程", FieldType::Text, 512}, {"后台进程", FieldType::Text, 512},
        {"依赖进程", FieldType::Text, 512}, {"进程备注", FieldType::Text, 512},
    };
}

void CreateProcessRuleTableIfMissing(const std::string& path) {
    CreateProtectedTableIfMissing(path, ProcessRuleFields());
}
