/*
 * Checks the list functions on an ordinary three-column report list: single rows and batches going
 * in, cells and whole rows coming back, cells changing, rows clearing, and the generation number
 * that changes with each of these. SetUp builds a fresh form into a new TestWindow for every test,
 * so each test starts from an empty list with row indices from 0. AppendListRowsLater moves its
 * rows into the control a batch at a time through the message loop, while ListCell and
 * ReadListRows already return every row. RowsIn asks the control for its own count so the tests
 * can tell the two apart. The last test hooks the thread's sent messages to count LVN_DELETEITEM
 * reports during a clear.
 */
#include "windows/list_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <commctrl.h>

#include <string>

#include "tests/helpers/wait_until.h"
#include "windows/form_builder.h"
#include "windows/tests/test_window.h"

namespace {
// Every test reads and writes the one list named "列表", whose three columns cap each row at three
// stored cells.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three columns of 50 pixels; the tests that pass a fourth cell rely on the list having
        // exactly these three.
        const FormTemplate form{200, 200, "",
                                {{.name = "列表", .kind = ControlKind::ListView, .width = 200, .height = 200,
                                  .columns = {{"甲", 50}, {"乙", 50}, {"丙", 50}}}},
                                {}};
        // ASSERT inside SetUp stops the test here, so the test bodies run only with a built form
        // and a looked-up list_.
        ASSERT_TRUE(BuildForm(window_.Handle(), form, form_));
        list_ = form_.Control("列表");
    }

    // The rows the list control itself holds, without waiting for rows still to come.
    [[nodiscard]] int RowsIn() const { return static_cast<int>(::SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0)); }

    // Members are destroyed in reverse order, so form_ goes before the window it was built into.
    TestWindow window_;
    BuiltForm form_;
    HWND list_ = nullptr;
};

// Cells come back by row and column index, and a cell added as "" reads back as "" rather than
// failing.
TEST_F(ListViewTest, RowsKeepTheirCellsInOrder) {
    ASSERT_TRUE(AppendListRow(list_, {"1", "弹窗标题", "窗口类"}));
    ASSERT_TRUE(AppendListRow(list_, {"2", "", "第二行"}));
    ASSERT_EQ(ListRowCount(list_), 2);
    EXPECT_EQ(ListCell(list_, 0, 1), "弹窗标题");
    EXPECT_EQ(ListCell(list_, 1, 0), "2");
    EXPECT_EQ(ListCell(list_, 1, 1), "");
    EXPECT_EQ(ListCell(list_, 1, 2), "第二行");
}

// The fourth cell "4" has no column to go in, so it is not stored, and column 3 reads back as "".
TEST_F(ListViewTest, CellsPastTheColumnsAreDropped) {
    ASSERT_TRUE(AppendListRow(list_, {"1", "2", "3", "4"}));
    EXPECT_EQ(ListCell(list_, 0, 2), "3");
    EXPECT_EQ(ListCell(list_, 0, 3), "");
}

// 1000 bytes of ASCII, and 300 bytes followed by a multibyte character, check that a read is not
// cut short at some fixed buffer size.
TEST_F(ListViewTest, LongCellsComeBackWhole) {
    const std::string longText(1000, 'x');
    const std::string wide = std::string(300, 'y') + "尾";
    ASSERT_TRUE(AppendListRow(list_, {longText, wide}));
    EXPECT_EQ(ListCell(list_, 0, 0), longText);
    EXPECT_EQ(ListCell(list_, 0, 1), wide);
}

// A monitor keeps every cell of its rules: a short cell must not keep the reading buffer with it
// (256 bytes a cell was 1.9 KB a popup rule).
TEST_F(ListViewTest, CellsReadBackHoldNoMoreThanTheirText) {
    // ReadListRows asks for 3 columns, so it checks all three cells, including the empty one.
    ASSERT_TRUE(AppendListRow(list_, {"1", "弹窗标题", ""}));
    for (const ListRow& row : ReadListRows(list_, 3)) {
        for (const std::string& cell : row) EXPECT_LT(cell.capacity(), 64u) << cell;
    }
    EXPECT_LT(ListCell(list_, 0, 1).capacity(), 64u);
}

// After ClearListRows the count is 0, and appending an empty row still adds one row.
TEST_F(ListViewTest, CellsChangeAndRowsClear) {
    ASSERT_TRUE(AppendListRow(list_, {"1", "旧"}));
    ASSERT_TRUE(SetListCell(list_, 0, 1, "新"));
    EXPECT_EQ(ListCell(list_, 0, 1), "新");
    ClearListRows(list_);
    EXPECT_EQ(ListRowCount(list_), 0);
    ASSERT_TRUE(AppendListRow(list_, {}));
    EXPECT_EQ(ListRowCount(list_), 1);
}
// The batch has a full row, a four-cell row whose extra cell is dropped, and an empty row; all
// three go after the existing row, so rows 1 to 3 hold them. The return value is the number of
// rows added: 3 here, and 0 for an empty batch.
TEST_F(ListViewTest, RowsAddedTogetherFollowTheRowsThereAndKeepTheListAsItWas) {
    ASSERT_TRUE(AppendListRow(list_, {"1", "先有"}));
    const bool wasVisible = ::IsWindowVisible(list_) != FALSE;
    const unsigned long long before = ListGeneration(list_);
    EXPECT_EQ(AppendListRows(list_, {{"2", "乙", "丙"}, {"3", "", "末", "多余"}, {}}), 3);
    ASSERT_EQ(ListRowCount(list_), 4);
    EXPECT_EQ(ListCell(list_, 0, 1), "先有");
    EXPECT_EQ(ListCell(list_, 1, 2), "丙");
    EXPECT_EQ(ListCell(list_, 2, 0), "3");
    EXPECT_EQ(ListCell(list_, 2, 2), "末");
    EXPECT_EQ(ListCell(list_, 3, 0), "");
    EXPECT_NE(ListGeneration(list_), before);
    EXPECT_EQ(::IsWindowVisible(list_) != FALSE, wasVisible);
    EXPECT_EQ(AppendListRows(list_, {}), 0);
    EXPECT_EQ(ListRowCount(list_), 4);
}

// Hiding the list first checks that adding rows together does not leave it shown; WS_VISIBLE is
// read from the style bits directly.
TEST_F(ListViewTest, HiddenListStaysHiddenAfterRowsAddedTogether) {
    ::ShowWindow(list_, SW_HIDE);
    EXPECT_EQ(AppendListRows(list_, {{"1", "甲"}, {"2", "乙"}}), 2);
    EXPECT_EQ(::GetWindowLongPtrA(list_, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(ListCell(list_, 1, 1), "乙");
}

// seen starts with 0, the generation of a list never changed. Each add, cell set and clear must
// give a value that is not yet in seen, and reading a cell must leave the last value as it was.
TEST_F(ListViewTest, EveryChangeGivesTheListANewGeneration) {
    EXPECT_EQ(ListGeneration(list_), 0u) << "never changed through these functions";
    std::vector<unsigned long long> seen{0};
    const auto expectNew = [&](const char* change) {
        const unsigned long long generation = ListGeneration(list_);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), generation), 0) << change;
        seen.push_back(generation);
    };
    ASSERT_TRUE(AppendListRow(list_, {"1", "甲"}));
    expectNew("a row added");
    ASSERT_TRUE(SetListCell(list_, 0, 1, "乙"));
    expectNew("a cell set");
    EXPECT_EQ(ListCell(list_, 0, 1), "乙");
    EXPECT_EQ(ListGeneration(list_), seen.back()) << "reading changes nothing";
    ClearListRows(list_);
    expectNew("the rows cleared");
}

// Row i holds i+1, "行" with i, "c", and a fourth cell past the three columns; for 2000 rows the
// last is {"2000", "行1999", "c", "多余"}.
std::vector<ListRow> NumberedRows(int count) {
    std::vector<ListRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back({std::to_string(i + 1), "行" + std::to_string(i), "c", "多余"});
    return rows;
}

// One existing row plus 2000 queued makes 2001 in all. ReadListRows with 2 columns returns two
// cells a row, so the last row compares equal to {"2000", "行1999"}. The generation is taken right
// after the call and must hold through every later batch.
TEST_F(ListViewTest, ManyRowsGoInABatchAtATimeWhileReadersSeeThemAll) {
    ASSERT_TRUE(AppendListRow(list_, {"0", "先有"}));
    constexpr int kRows = 2000;
    AppendListRowsLater(list_, NumberedRows(kRows));
    const unsigned long long generation = ListGeneration(list_);
    EXPECT_LT(RowsIn(), kRows + 1) << "not all at once";
    const std::vector<ListRow> read = ReadListRows(list_, 2);
    ASSERT_EQ(read.size(), static_cast<size_t>(kRows + 1)) << "readers need not wait";
    EXPECT_EQ(read.front(), (ListRow{"0", "先有"}));
    EXPECT_EQ(read.back(), (ListRow{"2000", "行1999"}));
    ASSERT_TRUE(WaitUntil([&] { return RowsIn() == kRows + 1; }, 10000)) << "the message loop adds the rest";
    EXPECT_EQ(ListGeneration(list_), generation) << "one change, however many batches";
    EXPECT_EQ(ListCell(list_, kRows, 1), "行1999");
    EXPECT_EQ(ListCell(list_, kRows, 3), "") << "cells past the columns are dropped";
    EXPECT_EQ(ReadListRows(list_, 2), read) << "the cells hold what was read from memory";
}

// A row appended while a batch is waiting goes in only after all 1500 waiting rows, and at once:
// the control holds 1501 rows straight away. A clear drops rows still waiting, and a batch of 2
// goes straight in.
TEST_F(ListViewTest, ChangesToAListStillFillingFindEveryRowIn) {
    constexpr int kRows = 1500;
    AppendListRowsLater(list_, NumberedRows(kRows));
    ASSERT_TRUE(AppendListRow(list_, {"末", "最后"}));
    ASSERT_EQ(RowsIn(), kRows + 1);
    EXPECT_EQ(ListCell(list_, kRows - 1, 1), "行1499");
    EXPECT_EQ(ListCell(list_, kRows, 1), "最后") << "added after the rows waiting";

    AppendListRowsLater(list_, NumberedRows(kRows));
    ClearListRows(list_);
    EXPECT_FALSE(WaitUntil([&] { return RowsIn() != 0; }, 300)) << "cleared rows do not come back";

    AppendListRowsLater(list_, NumberedRows(2));
    EXPECT_EQ(RowsIn(), 2) << "a few rows go in at once";
}

// Global because the hook procedure gets no pointer of its own; reset before each counting.
int g_rowReports = 0;

// With WH_CALLWNDPROC, lParam points at a CWPSTRUCT for each message sent on this thread. The
// NMHDR cast is reached only when the message is WM_NOTIFY, and every message is passed on to the
// next hook.
LRESULT CALLBACK CountRowReports(int code, WPARAM wParam, LPARAM lParam) {
    const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call.message == WM_NOTIFY &&
        reinterpret_cast<const NMHDR*>(call.lParam)->code == LVN_DELETEITEM) {
        ++g_rowReports;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A form answers that it keeps nothing per row, so an emptied list sends one message, not one a row.
TEST_F(ListViewTest, AnEmptiedListDoesNotReportEachRow) {
    // The hook is set only around ClearListRows and only for this thread, so the 100 rows going in
    // and the reads afterwards are not counted.
    ASSERT_EQ(AppendListRows(list_, NumberedRows(100)), 100);
    g_rowReports = 0;
    const HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, CountRowReports, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    ClearListRows(list_);
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(ListRowCount(list_), 0);
    EXPECT_EQ(g_rowReports, 0);
}
}  // namespace

