// The list functions on an owner-data list (LVS_OWNERDATA), whose rows they keep themselves.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/helpers/wait_until.h"
#include "windows/form_builder.h"
#include "windows/list_view.h"
#include "windows/tests/test_window.h"

namespace {
// The same three-column list as the plain list tests but with .ownerData set, so the control's
// item count is the only thing RowsIn and Selected can see.
class OwnerDataListTest : public ::testing::Test {
protected:
    void SetUp() override {
        const FormTemplate form{200, 200, "",
                                {{.name = "列表", .kind = ControlKind::ListView, .width = 200, .height = 200,
                                  .columns = {{"甲", 50}, {"乙", 50}, {"丙", 50}}, .ownerData = true}},
                                {}};
        ASSERT_TRUE(BuildForm(window_.Handle(), form, form_));
        list_ = form_.Control("列表");
    }

    // What the list control itself reports.
    [[nodiscard]] int RowsIn() const { return static_cast<int>(::SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0)); }
    // Searches from index -1, that is from the first row, for a selected row; -1 means none is
    // selected.
    [[nodiscard]] int Selected() const {
        return static_cast<int>(::SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    TestWindow window_;
    BuiltForm form_;
    HWND list_ = nullptr;
};

// Like the plain list's helper but with an empty third cell; after one existing row, rows[5] is
// {"5", "行4", ""}.
std::vector<ListRow> NumberedRows(int count) {
    std::vector<ListRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back({std::to_string(i + 1), "行" + std::to_string(i), "", "多余"});
    return rows;
}

// On an owner-data list AppendListRowsLater sets the whole count at once, 1 + 10000 = 10001, and
// the generation changes straight away.
TEST_F(OwnerDataListTest, ThousandsOfRowsAreListedAtOnceAndReadBackWhole) {
    ASSERT_TRUE(AppendListRow(list_, {"0", "先有"}));
    const unsigned long long generation = ListGeneration(list_);
    AppendListRowsLater(list_, NumberedRows(10000));
    EXPECT_EQ(RowsIn(), 10001) << "no batches";
    EXPECT_NE(ListGeneration(list_), generation);
    EXPECT_EQ(ListCell(list_, 0, 1), "先有");
    EXPECT_EQ(ListCell(list_, 10000, 1), "行9999");
    EXPECT_EQ(ListCell(list_, 10000, 3), "") << "cells past the columns are dropped";
    const std::vector<ListRow> rows = ReadListRows(list_, 3);
    ASSERT_EQ(rows.size(), 10001u);
    EXPECT_EQ(rows[5], (ListRow{"5", "行4", ""}));
}

// Rows given to Add are not counted by the control until the appender is destroyed at the closing
// brace; after that there are 4 rows and a new generation.
TEST_F(OwnerDataListTest, RowsAddedAsReadAreListedOnceTheAppenderEnds) {
    ASSERT_TRUE(AppendListRow(list_, {"0", "先有"}));
    const unsigned long long generation = ListGeneration(list_);
    {
        OwnerDataRowAppender rows(list_);
        for (const ListRow& row : NumberedRows(3)) rows.Add(row);
        EXPECT_EQ(RowsIn(), 1) << "the count is told at the end";
    }
    EXPECT_NE(ListGeneration(list_), generation);
    EXPECT_EQ(RowsIn(), 4);
    EXPECT_EQ(ReadListRows(list_, 3)[3], (ListRow{"3", "行2", ""}));
}

// Row 1's third cell changes and the generation moves on; row 3 does not exist among three rows,
// so setting it returns false.
TEST_F(OwnerDataListTest, ACellChangesInPlace) {
    (void)AppendListRows(list_, NumberedRows(3));
    const unsigned long long generation = ListGeneration(list_);
    ASSERT_TRUE(SetListCell(list_, 1, 2, "新的"));
    EXPECT_NE(ListGeneration(list_), generation);
    EXPECT_EQ(ReadListRows(list_, 3)[1], (ListRow{"2", "行1", "新的"}));
    EXPECT_FALSE(SetListCell(list_, 3, 0, "没有这行"));
}

// Another thread reads through the list's messages, which its window answers from the kept rows.
TEST_F(OwnerDataListTest, AnotherThreadReadsTheCellsThroughTheList) {
    const std::string longText = std::string(700, 'x') + "尾";
    ASSERT_TRUE(AppendListRow(list_, {"1", longText, "第三"}));
    std::vector<ListRow> read;
    std::atomic<bool> done = false;
    std::thread reader([&] {
        read = ReadListRows(list_, 3);
        done = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return done.load(); }));
    reader.join();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (ListRow{"1", longText, "第三"}));
}

// Row 2 is selected and focused before the clear. After refilling with five rows, the old
// selection must not come back on the new row 2.
TEST_F(OwnerDataListTest, AnEmptiedListShowsNoSelectionWhenFilledAgain) {
    (void)AppendListRows(list_, NumberedRows(5));
    LVITEMA item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list_, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&item));
    ASSERT_EQ(Selected(), 2);
    ClearListRows(list_);
    EXPECT_EQ(RowsIn(), 0);
    EXPECT_TRUE(ReadListRows(list_, 3).empty());
    (void)AppendListRows(list_, NumberedRows(5));
    EXPECT_EQ(Selected(), -1);
}
}  // namespace
