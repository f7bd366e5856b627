#pragma once
// The web-page rule table "\config\网页管理.zqx" and its record codec: what each field holds, the
// rule read from the current record, the values written, and the cells of a list row.
#include <string>
#include <vector>

#include "store/table_store.h"
#include "webpage/web_page_rules.h"
#include "windows/list_row.h"

inline constexpr char kWebRuleFile[] = "\\config\\网页管理.zqx";
inline constexpr char kWebRuleName[] = "网页规则";

namespace web_field {
inline constexpr int kKind = 1;  // always kWebRuleName
inline constexpr int kTitle = 2;
inline constexpr int kMode = 3;  // -1 or 0 close the page, any other value ends the browser
inline constexpr int kRemark = 4;
}  // namespace web_field

std::vector<FieldSpec> WebRuleFields();
void CreateWebRuleTableIfMissing(const std::string& path);

// A stored web-page rule.
struct WebPageRule {
    std::string title;
    int mode = 0;
    std::string remark;
};

// The current record's rule; empty texts and mode 0 when there is none.
WebPageRule ReadWebPageRule();
std::vector<FieldValue> WebPageRuleValues(const WebPageRule& rule);

// A list row: "编号" (the record's number), the title, the remark and the display text of the
// mode. The monitor reads its rows back from the main window's list.
inline constexpr int kWebPageRuleColumns = 4;
ListRow WebPageRuleCells(int number, const WebPageRule& rule);
WebPageRuleRow WebPageRuleRowOfCells(const ListRow& cells);
