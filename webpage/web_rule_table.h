#pragma once
// The web-page rule table "\config\网页管理.zqx".
#include <string>
#include <vector>

#include "store/table_store.h"

inline constexpr char kWebRuleFile[] = "\\config\\网页管理.zqx";
inline constexpr char kWebRuleName[] = "网页规则";

std::vector<FieldSpec> WebRuleFields();
void CreateWebRuleTableIfMissing(const std::string& path);
