#include "webpage/web_rule_table.h"

#include "store/table_creation.h"

std::vector<FieldSpec> WebRuleFields() {
    return {
        {"规则名称", FieldType::Text, 512},
        {"网页标题", FieldType::Text, 512},
        {"执行模式", FieldType::Int, 20},
        {"窗口备注", FieldType::Text, 512},
    };
}

void CreateWebRuleTableIfMissing(const std::string& path) { CreateProtectedTableIfMissing(path, WebRuleFields()); }
