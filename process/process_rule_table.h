#pragma once
// The process rule table "\config\进程管理.zqx".
#include <string>
#include <vector>

#include "store/table_store.h"

inline constexpr char kProcessRuleFile[] = "\\config\\进程管理.zqx";
inline constexpr char kProcessRuleName[] = "进程规则";

std::vector<FieldSpec> ProcessRuleFields();
void CreateProcessRuleTableIfMissing(const std::string& path);
