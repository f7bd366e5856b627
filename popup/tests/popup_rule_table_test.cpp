// The popup rule codec: a rule stored, read back, shown as a list row and read from the row.
#include "popup/popup_rule_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
// A file of each test's own: the test runner may run the tests of this fixture at the same time.
std::string TableOfThisTest() {
    // The name is relative, so the file is made in the current folder, and TearDown removes it.
    return std::string("popup_codec_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".zqx";
}

class PopupRuleTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Any table still open is closed before this one is created and opened without a password.
        CloseAllTables();
        ASSERT_TRUE(CreateTable(table_, PopupRuleFields()));
        ASSERT_TRUE(OpenTable(table_));
    }
    void TearDown() override {
        CloseAllTables();
        std::remove(table_.c_str());
    }
    const std::string table_ = TableOfThisTest();
};

// The three cases run on one table, so each AddRecord appends and the first cell counts 1, 2, 3.
// The second case stores a nullopt process and size as empty text, and the third keeps the spaces
// around its size.
TEST_F(PopupRuleTableTest, AStoredRuleReadsBackAndMakesItsRow) {
    const struct {
        PopupRuleInput input;
        PopupRule stored;
        ListRow cells;
    } cases[] = {
        {{"广告", "#32770", "ad.exe", "300x200", "备注", 1},
         {"广告", "#32770", "ad.exe", "300x200", "备注", 1},
         {"1", "广告", "#32770", "ad.exe", "300x200", "备注", "隐藏"}},
        {{"标题", "", std::nullopt, std::nullopt, "", 0},
         {"标题", "", "", "", "", 0},
         {"2", "标题", "", "", "", "", "关闭"}},
        {{"", "类", "", " 1x1 ", "r", 2}, {"", "类", "", " 1x1 ", "r", 2}, {"3", "", "类", "", " 1x1 ", "r", "无动作"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AddRecord(PopupRuleValues(c.input)));
        // Every added record carries the rule kind in its kind field.
        EXPECT_EQ(ReadText(popup_field::kKind), kPopupRuleName);
        const PopupRule read = ReadPopupRule();
        EXPECT_EQ(read.title, c.stored.title);
        EXPECT_EQ(read.className, c.stored.className);
        EXPECT_EQ(read.process, c.stored.process);
        EXPECT_EQ(read.size, c.stored.size);
        EXPECT_EQ(read.remark, c.stored.remark);
        EXPECT_EQ(read.mode, c.stored.mode);
        const ListRow cells = PopupRuleCells(CurrentRecordNumber(), read);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(static_cast<int>(cells.size()), kPopupRuleColumns);

        // Reading the row back returns the text fields unchanged and gives the mode as its listed
        // text, not its number.
        const PopupRuleRow row = PopupRuleRowOfCells(cells);
        EXPECT_EQ(row.title, read.title);
        EXPECT_EQ(row.className, read.className);
        EXPECT_EQ(row.process, read.process);
        EXPECT_EQ(row.size, read.size);
        EXPECT_EQ(row.remark, read.remark);
        EXPECT_EQ(row.mode, c.cells.back());
    }
}

TEST_F(PopupRuleTableTest, AModifyKeepsTheFieldsGivenNoValue) {
    ASSERT_TRUE(AddRecord(PopupRuleValues({"旧", "旧类", "old.exe", "10x10", "旧备注", 1})));
    // The nullopt process and size leave old.exe and 10x10 as they were, while the given fields
    // are replaced.
    ASSERT_TRUE(ModifyRecord(PopupRuleValues({"新", "新类", std::nullopt, std::nullopt, "新备注", 0})));
    const PopupRule read = ReadPopupRule();
    EXPECT_EQ(read.title, "新");
    EXPECT_EQ(read.process, "old.exe");
    EXPECT_EQ(read.size, "10x10");
    EXPECT_EQ(read.mode, 0);
}

TEST(PopupRuleRowOfCells, AShortRowReadsAsEmptyCells) {
    // Missing cells read as empty strings, so the mode is "" rather than a mode text.
    const PopupRuleRow row = PopupRuleRowOfCells({"1", "标题"});
    EXPECT_EQ(row.title, "标题");
    EXPECT_EQ(row.className, "");
    EXPECT_EQ(row.mode, "");
}
}  // namespace
