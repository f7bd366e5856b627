#pragma once
// The popup rule table "\config\弹窗管理.zqx".
#include <string>
#include <vector>

#include "store/table_store.h"

inline constexpr char kPopupRuleFile[] = "\\config\\弹窗管理.zqx";
inline constexpr char kPopupRuleName[] = "弹窗规则";

std::vector<FieldSpec> PopupRuleFields();
void CreatePopupRuleTableIfMissing(const std::string& path);
