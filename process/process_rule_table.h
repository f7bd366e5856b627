#pragma once
// The process rule table "\config\进程管理.zqx" and its record codec: what each field holds, the
// rule read from the current record, the values written, and the cells of a list row.
#include <string>
#include <vector>

#include "process/process_monitor_rules.h"
#include "store/table_store.h"
#include "windows/list_row.h"

inline constexpr char kProcessRuleFile[] = "\\config\\进程管理.zqx";
inline constexpr char kProcessRuleName[] = "进程规则";

namespace process_field {
inline constexpr int kKind = 1;  // always kProcessRuleName
inline constexpr int kProgram = 2;
inline constexpr int kBackground = 3;
inline constexpr int kDependent = 4;
inline constexpr int kRemark = 5;
}  // namespace process_field

std::vector<FieldSpec> ProcessRuleFields();
void CreateProcessRuleTableIfMissing(const std::string& path);

// The current record's rule; empty texts when there is none.
ProcessRuleRow ReadProcessRule();
// The record that stores `rule`, for AddRecord and ModifyRecord.
std::vector<FieldValue> ProcessRuleValues(const ProcessRuleRow& rule);

// A list row: "编号" (the record's number), then the program, background and dependent processes
// and the remark.
inline constexpr int kProcessRuleColumns = 5;
ListRow ProcessRuleCells(int number, const ProcessRuleRow& rule);
ProcessRuleRow ProcessRuleOfCells(const ListRow& cells);
