#include "popup/popup_rule_table.h"

#include "store/table_creation.h"

std::vector<FieldSpec> PopupRuleFields() {
    return {
        {"规则名称", FieldType::Text, 512}, {"窗口标题", FieldType::Text, 512}, {"窗口类名", FieldType::Text, 512},
        {"窗口进程", FieldType::Text, 512}, {"窗口尺寸", FieldType::Text, 512}, {"窗口备注", FieldType::Text, 512},
        {"执行模式", FieldType::Int, 20},
    };
}

void CreatePopupRuleTableIfMissing(const std::string& path) { CreateProtectedTableIfMissing(path, PopupRuleFields()); }
