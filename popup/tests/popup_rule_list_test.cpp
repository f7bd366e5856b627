/*
 * Tests how the main window's popup rule list is filled from the rule table. Each test starts with
 * no rule file, builds the main window's form on an unshown 10x10 popup window and takes its popup
 * rule list control. Rules are written with the table store's calls, and the list is then read
 * back cell by cell. LoadPopupRuleList opens and closes the table itself, while FillPopupRuleList
 * works on a table that is already open.
 */
#include "popup/popup_rule_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "popup/popup_rule_table.h"
#include "store/table_store.h"
#include "toolkit/files.h"
#include "toolkit/handles.h"
#include "toolkit/run_folder.h"
#include "windows/form_builder.h"
#include "windows/list_view.h"
#include "windows/main_window_layout.h"

namespace {
std::string RulePath() { return RunPath(kPopupRuleFile); }

class PopupRuleListTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)CreateFolder(RunPath("\\config"));
        ::DeleteFileA(RulePath().c_str());
        ASSERT_TRUE(BuildForm(window_.Get(), MainWindowLayout(), form_));
        list_ = form_.Control(main_control::kPopupRules);
    }
    void TearDown() override {
        // Tables are closed before the file is deleted, so none is left open on it.
        CloseAllTables();
        ::DeleteFileA(RulePath().c_str());
        ::RemoveDirectoryA(RunPath("\\config").c_str());
    }

    static void StoreRules(int modes) {
        CreatePopupRuleTableIfMissing(RulePath());
        ASSERT_TRUE(OpenTable(RulePath(), kTablePassword));
        // Record n gets mode n, so four records cover modes 0 to 3, and mode 3, which has no name
        // of its own, lists as hide.
        for (int mode = 0; mode < modes; ++mode) {
            const std::string n = std::to_string(mode);
            ASSERT_TRUE(AddRecord({kPopupRuleName, "标题" + n, "类" + n, "p" + n + ".exe", n + "x" + n, "备注" + n, mode}));
        }
        CloseTable(RulePath());
    }

    [[nodiscard]] std::vector<std::string> Row(int row) const {
        std::vector<std::string> cells;
        // Seven cells: the record number and the six rule columns.
        for (int column = 0; column < 7; ++column) cells.push_back(ListCell(list_, row, column));
        return cells;
    }

    WindowHandle window_{::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)};
    BuiltForm form_;
    HWND list_ = nullptr;
};

TEST_F(PopupRuleListTest, StartUpCopiesEveryRuleIntoTheMainListAndClosesTheTable) {
    StoreRules(4);
    // This leftover row shows that loading replaces the list rather than appending to it.
    ASSERT_TRUE(AppendListRow(list_, {"旧行"}));
    LoadPopupRuleList(list_);
    ASSERT_EQ(ListRowCount(list_), 4);
    const char* modes[] = {"关闭", "隐藏", "无动作", "隐藏"};
    for (int row = 0; row < 4; ++row) {
        const std::string n = std::to_string(row);
        // The first cell counts from 1, so row 0 shows "1".
        EXPECT_EQ(Row(row), (std::vector<std::string>{std::to_string(row + 1), "标题" + n, "类" + n, "p" + n + ".exe",
                                                      n + "x" + n, "备注" + n, modes[row]}));
    }
    // SelectTable failing means LoadPopupRuleList closed the table it opened.
    EXPECT_FALSE(SelectTable(RulePath()));
}

TEST_F(PopupRuleListTest, LoadingLeavesTheTableOnItsLastRecord) {
    StoreRules(3);
    ASSERT_TRUE(OpenTable(RulePath(), kTablePassword));
    ASSERT_TRUE(GoToRecord(2));
    // All three rows are listed although record 2 was current, and the table stays open for
    // CurrentRecordNumber.
    FillPopupRuleList(list_);
    EXPECT_EQ(ListRowCount(list_), 3);
    EXPECT_EQ(CurrentRecordNumber(), 3);
    CloseTable(RulePath());
}

TEST_F(PopupRuleListTest, EmptyTableEmptiesTheList) {
    StoreRules(0);
    ASSERT_TRUE(AppendListRow(list_, {"旧行"}));
    LoadPopupRuleList(list_);
    EXPECT_EQ(ListRowCount(list_), 0);
}
}  // namespace
