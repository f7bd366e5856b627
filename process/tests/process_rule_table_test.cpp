// The process rule codec: a rule stored, read back, shown as a list row and read from the row.
#include "process/process_rule_table.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
// A table file in the current folder, closed and removed at the end of the test.
constexpr char kTable[] = "process_codec_test.zqx";

TEST(ProcessRuleTable, AStoredRuleReadsBackAndMakesItsRow) {
    // Closes any table left open so the newly created one becomes the current table.
    CloseAllTables();
    ASSERT_TRUE(CreateTable(kTable, ProcessRuleFields()));
    ASSERT_TRUE(OpenTable(kTable));
    // The second rule has an empty program and a one-space dependent, and both must survive the
    // round trip unchanged.
    const ProcessRuleRow rules[] = {{"Player.exe", "Updater.exe", "Helper.exe", "更新程序"}, {"", "后台.exe", " ", ""}};
    for (const ProcessRuleRow& rule : rules) {
        ASSERT_TRUE(AddRecord(ProcessRuleValues(rule)));
        EXPECT_EQ(ReadText(process_field::kKind), kProcessRuleName);
        const ProcessRuleRow read = ReadProcessRule();
        // The row starts with the current record number, followed by the stored names and remark;
        // ProcessRuleOfCells reads the same four fields back out of it.
        const ListRow cells = ProcessRuleCells(CurrentRecordNumber(), read);
        EXPECT_EQ(cells, (ListRow{std::to_string(CurrentRecordNumber()), rule.program, rule.background, rule.dependent,
                                  rule.remark}));
        EXPECT_EQ(static_cast<int>(cells.size()), kProcessRuleColumns);
        const ProcessRuleRow row = ProcessRuleOfCells(cells);
        EXPECT_EQ(row.program, rule.program);
        EXPECT_EQ(row.background, rule.background);
        EXPECT_EQ(row.dependent, rule.dependent);
        EXPECT_EQ(row.remark, rule.remark);
    }
    CloseAllTables();
    std::remove(kTable);
}
}  // namespace
