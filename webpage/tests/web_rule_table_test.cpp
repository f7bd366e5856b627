// The web-page rule codec: a rule stored, read back, shown as a list row and read from the row.
#include "webpage/web_rule_table.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
// The table is made in the working folder and removed at the end.
constexpr char kTable[] = "web_codec_test.zqx";

TEST(WebRuleTable, AStoredRuleReadsBackAndMakesItsRow) {
    // Closes any table left open so the new one becomes the one being read.
    CloseAllTables();
    ASSERT_TRUE(CreateTable(kTable, WebRuleFields()));
    ASSERT_TRUE(OpenTable(kTable));
    const struct {
        WebPageRule rule;
        const char* modeText;
    } cases[] = {{{"广告页", 0, "备注"}, "模拟关闭"}, {{"弹窗", 1, ""}, "结束进程"}, {{"无选择", -1, "r"}, "模拟关闭"}};
    for (const auto& c : cases) {
        // After the add, the new record is the current one, so it can be read straight back.
        ASSERT_TRUE(AddRecord(WebPageRuleValues(c.rule)));
        EXPECT_EQ(ReadText(web_field::kKind), kWebRuleName);
        const WebPageRule read = ReadWebPageRule();
        EXPECT_EQ(read.title, c.rule.title);
        EXPECT_EQ(read.mode, c.rule.mode);
        EXPECT_EQ(read.remark, c.rule.remark);
        // The row number is the record number. Mode -1 shows as closing, and the row decoded from
        // the cells keeps the mode as its text.
        const ListRow cells = WebPageRuleCells(CurrentRecordNumber(), read);
        EXPECT_EQ(cells, (ListRow{std::to_string(CurrentRecordNumber()), c.rule.title, c.rule.remark, c.modeText}));
        EXPECT_EQ(static_cast<int>(cells.size()), kWebPageRuleColumns);
        const WebPageRuleRow row = WebPageRuleRowOfCells(cells);
        EXPECT_EQ(row.title, c.rule.title);
        EXPECT_EQ(row.remark, c.rule.remark);
        EXPECT_EQ(row.mode, c.modeText);
    }
    CloseAllTables();
    // The result is ignored; a leftover file only matters to the next run, whose CreateTable makes
    // the table again.
    std::remove(kTable);
}
}  // namespace
