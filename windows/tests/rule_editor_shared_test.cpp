/*
 * Parameterized end-to-end tests for each described rule editor: the fixture seeds the rule table
 * with sample records, opens the editor modally through RunEditorWith, and a script on the
 * driver's thread clicks, types and answers dialogs through RuleEditorDriver. What the editor
 * shows is compared as ShownRule maps from control name to text: ShownBy reads one off the live
 * editor, while Showing, ShowingNothing and Emptied build the expected one from the samples.
 * Stored reads the records back through the table store's cursor calls, and in every case here
 * Store and Stored run only before or after Edit. RuleTransferTest adds backup and import cases,
 * which compare the bytes of the rule table and the state file before and after each action.
 */
#include "windows/tests/rule_editor_shared_test.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "store/table_import.h"
#include "tests/helpers/wait_until.h"
#include "toolkit/files.h"
#include "toolkit/handles.h"
#include "toolkit/run_folder.h"
#include "windows/list_view.h"

namespace {
// Message box captions and texts that the cases compare against. kHelpLabel is the label pressed
// in the help case. kHelpFile is passed to RunPath, which joins it to the run folder, so it starts
// with a backslash.
constexpr char kNotice[] = "温馨提示：";
constexpr char kInfo[] = "信息：";
constexpr char kAtFirst[] = "已到最前一个！";
constexpr char kAtLast[] = "已到最后一个！";
constexpr char kHelpLabel[] = "透明标签2";
constexpr char kHelpFile[] = "\\添加规则说明.txt";

// Looks up one control in a sample's expected texts. A missing entry records a non-fatal failure
// and returns an empty string, so the calling script goes on; Add would then type nothing into
// that box.
std::string ValueOf(const ControlTexts& shown, const std::string& control) {
    const auto found = shown.find(control);
    if (found != shown.end()) return found->second;
    ADD_FAILURE() << "the sample says nothing about " << control;
    return {};
}

// Reads `columns` cells of one list row through ListCell. The count comes from the expected row,
// so the comparison covers the number column plus exactly the sample's cells.
std::vector<std::string> RowCells(HWND list, int row, size_t columns) {
    std::vector<std::string> cells;
    for (size_t column = 0; column < columns; ++column) cells.push_back(ListCell(list, row, static_cast<int>(column)));
    return cells;
}
}  // namespace

// Lets gtest print a mismatched ShownRule as one "control=text" line per control, in the map's key
// order.
void PrintTo(const ShownRule& shown, std::ostream* out) {
    for (const auto& [control, text] : shown.controls) *out << "\n  " << control << "=" << text;
}

// Uses the described editor's own name as the suffix of each instantiated test name.
std::string DescribedEditorName(const ::testing::TestParamInfo<const DescribedEditor*>& editor) {
    return editor.param->name;
}

// At least three samples are required because cases go up to Store(3) and Showing(2, ...). The
// table is created at the run path before the check that the host was built.
void RuleEditorTest::SetUp() {
    ASSERT_TRUE(folder_.Ready());
    ASSERT_GE(Editor().samples.size(), 3u);
    Editor().createTable(RulePath());
    ASSERT_TRUE(host_.Built());
}

std::string RuleEditorTest::RulePath() { return RunPath(Editor().tableFile); }

// Deletes the table file and creates it again, so each case in a loop starts from an empty table.
// If the file is absent, only the create step has any effect.
void RuleEditorTest::FreshTable() {
    ::DeleteFileA(RulePath().c_str());
    Editor().createTable(RulePath());
}

// Stores the first `count` samples in order as records, so `count` must not exceed the sample
// count. An ASSERT failure here returns only from this helper, not from the test.
void RuleEditorTest::Store(int count) {
    ASSERT_TRUE(OpenTable(RulePath(), kTablePassword));
    for (int sample = 0; sample < count; ++sample) {
        ASSERT_TRUE(AddRecord(Editor().samples[static_cast<size_t>(sample)].record));
    }
    CloseTable(RulePath());
}

// Walks the table from its first record and reads fields 1 through N of each, where N is the
// length of the first sample's record. Fields are numbered from 1. If the table will not open, the
// result is empty and a failure is recorded.
std::vector<std::vector<FieldValue>> RuleEditorTest::Stored() {
    std::vector<std::vector<FieldValue>> records;
    if (!OpenTable(RulePath(), kTablePassword)) {
        ADD_FAILURE() << "the rule table does not open";
        return records;
    }
    // Fields past the sample record's length are never read, so the comparison with RecordsOf
    // covers only the sample's fields.
    const int fields = static_cast<int>(Editor().samples.front().record.size());
    GoToFirstRecord();
    for (int i = 0; i < RecordCount(); ++i) {
        std::vector<FieldValue> record;
        for (int field = 1; field <= fields; ++field) record.push_back(ReadField(field));
        records.push_back(std::move(record));
        (void)SkipRecords(1);
    }
    CloseTable(RulePath());
    return records;
}

// Maps sample indices to their records in the given order; for example, {0, 2} yields the records
// of samples 0 and 2.
std::vector<std::vector<FieldValue>> RuleEditorTest::RecordsOf(const std::vector<int>& samples) {
    std::vector<std::vector<FieldValue>> records;
    for (int sample : samples) records.push_back(Editor().samples[static_cast<size_t>(sample)].record);
    return records;
}

// Opens the editor on this thread through the described run function with the host, drives it with
// `script` from the driver's thread, and expects run to report true.
void RuleEditorTest::Edit(const std::function<void(RuleEditorDriver&)>& script) {
    EXPECT_TRUE(RunEditorWith(Editor().editor, [&] { return Editor().run(host_); }, script));
}

// Reads every rule box, the mode as its index string ("-1" when nothing is selected), each check
// box as "1" or "0", and the count and number labels. Map equality also compares keys, so this
// equals Showing only when the sample's expected map holds exactly these controls.
ShownRule RuleEditorTest::ShownBy(const RuleEditorDriver& editor) {
    ControlTexts shown;
    for (const char* box : Editor().ruleBoxes) shown[box] = editor.Text(box);
    if (Editor().modeBox) shown[Editor().modeBox] = std::to_string(editor.Mode());
    for (const char* checkBox : Editor().checkBoxes) shown[checkBox] = editor.Checked(checkBox) ? "1" : "0";
    shown[Editor().countLabel] = editor.Text(Editor().countLabel);
    shown[Editor().numberLabel] = editor.Text(Editor().numberLabel);
    return {shown};
}

// Takes the sample's expected texts and sets the count label to the total number of rules and the
// number label to the 1-based position. For example, Showing(2, 2, 2) means sample 2 is shown as
// rule 2 of 2.
ShownRule RuleEditorTest::Showing(int sample, int number, int count) {
    ControlTexts shown = Editor().samples[static_cast<size_t>(sample)].shown;
    shown[Editor().countLabel] = std::to_string(count);
    shown[Editor().numberLabel] = std::to_string(number);
    return {shown};
}

// The screen for an empty table: empty boxes, mode index 0 (not -1), every check box clear, and
// both labels "0".
ShownRule RuleEditorTest::ShowingNothing() {
    ControlTexts shown;
    for (const char* box : Editor().ruleBoxes) shown[box] = "";
    if (Editor().modeBox) shown[Editor().modeBox] = "0";
    for (const char* checkBox : Editor().checkBoxes) shown[checkBox] = "0";
    shown[Editor().countLabel] = "0";
    shown[Editor().numberLabel] = "0";
    return {shown};
}

// Keeps the mode and check boxes of `shown` and empties only the rule boxes and the two labels,
// matching what clearing all the rules leaves on screen.
ShownRule RuleEditorTest::Emptied(ShownRule shown) {
    for (const char* box : Editor().ruleBoxes) shown.controls[box] = "";
    shown.controls[Editor().countLabel] = "0";
    shown.controls[Editor().numberLabel] = "0";
    return shown;
}

// A list row is the 1-based number followed by the sample's cells; RowOf(2, 1) is "2" followed by
// sample 1's cells.
std::vector<std::string> RuleEditorTest::RowOf(int number, int sample) {
    std::vector<std::string> row{std::to_string(number)};
    const std::vector<std::string>& cells = Editor().samples[static_cast<size_t>(sample)].cells;
    row.insert(row.end(), cells.begin(), cells.end());
    return row;
}

// Fills in the sample as a user would: types each box, selects the mode, and toggles each check
// box whose state differs from the sample. It then clicks Add and expects no message box.
void RuleEditorTest::Add(const RuleEditorDriver& editor, int sample) {
    const ControlTexts& shown = Editor().samples[static_cast<size_t>(sample)].shown;
    for (const char* box : Editor().ruleBoxes) editor.SetText(box, ValueOf(shown, box));
    if (Editor().modeBox) editor.SelectMode(std::stoi(ValueOf(shown, Editor().modeBox)));
    for (const char* checkBox : Editor().checkBoxes) {
        // A click toggles the box. Any message box the toggle raises is answered Yes and its text
        // is ignored.
        if (editor.Checked(checkBox) != (ValueOf(shown, checkBox) == "1")) (void)editor.Click(checkBox, IDYES);
    }
    EXPECT_TRUE(editor.Click(Editor().addButton).empty());
}

// With the switch on, the monitor must be stopped while the editor is open and started again with
// the editor's period once it closes.
TEST_P(RuleEditorTest, OpensOverTheHiddenHostWithItsMonitorStoppedShowingTheFirstRule) {
    ASSERT_TRUE(EditorRunFolder::SetSwitch(Editor().stateField, true));
    Store(2);
    Edit([&](RuleEditorDriver& editor) {
        // While the modal editor runs, the host window is both hidden and disabled.
        EXPECT_FALSE(::IsWindowVisible(host_.Window()));
        EXPECT_FALSE(::IsWindowEnabled(host_.Window()));
        EXPECT_EQ(host_.Calls(), std::vector<std::string>{"stop"});
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 2));
        ASSERT_EQ(editor.Rows(), 2);
        EXPECT_EQ(editor.Row(0), RowOf(1, 0));
        EXPECT_EQ(editor.Row(1), RowOf(2, 1));
        EXPECT_TRUE(WaitUntil([&] { return editor.Focus() == editor.Control(Editor().focusBox); }));
    });
    EXPECT_EQ(host_.Calls(), (std::vector<std::string>{"stop", "show", "start " + std::to_string(Editor().period)}));
    EXPECT_TRUE(::IsWindowVisible(host_.Window()));
    EXPECT_TRUE(::IsWindowEnabled(host_.Window()));
    // SelectTable failing shows the rule table is no longer open after the editor closed.
    EXPECT_FALSE(SelectTable(RulePath())) << "the editor closed its table";
}

// The two cases run in turn on the same table, so the stored rules accumulate: {0, 1} after the
// first case and {0, 1, 2} after the second.
TEST_P(RuleEditorTest, ClosingRefillsTheHostListAndRestartsTheMonitorOnlyWhenItsSwitchIsOn) {
    const struct {
        bool switchOn;
        int added;
        std::vector<std::string> calls;
    } cases[] = {{false, 1, {"stop", "show"}}, {true, 2, {"stop", "show", "start " + std::to_string(Editor().period)}}};
    Store(1);
    std::vector<int> stored{0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switchOn);
        host_.ForgetCalls();
        ASSERT_TRUE(EditorRunFolder::SetSwitch(Editor().stateField, c.switchOn));
        // A stale row is appended each time, so the row count and cell checks below prove the host
        // list was rebuilt from the table rather than appended to.
        ASSERT_TRUE(AppendListRow(host_.RuleList(), {"1", "旧的行"}));
        Edit([&](RuleEditorDriver& editor) { Add(editor, c.added); });
        stored.push_back(c.added);
        EXPECT_EQ(host_.Calls(), c.calls);
        EXPECT_EQ(Stored(), RecordsOf(stored));
        const int rules = static_cast<int>(stored.size());
        if (c.switchOn) {
            // The count recorded when the monitor last started must already equal the number of
            // rules.
            EXPECT_EQ(host_.RowsAtLastPeriod(), rules) << "refilled before the monitor starts";
        }
        ASSERT_EQ(ListRowCount(host_.RuleList()), rules);
        for (int row = 0; row < rules; ++row) {
            const std::vector<std::string> expected = RowOf(row + 1, stored[static_cast<size_t>(row)]);
            EXPECT_EQ(RowCells(host_.RuleList(), row, expected.size()), expected);
        }
    }
}

// The store would cut the text to its field, and a cut title never matches the window meant.
TEST_P(RuleEditorTest, ATextLongerThanItsFieldIsNamedAndNothingIsStored) {
    Store(1);
    const std::vector<std::vector<FieldValue>> before = Stored();
    const ControlTexts& sample = Editor().samples[1].shown;
    Edit([&](RuleEditorDriver& editor) {
        // Only the first and last rule boxes are tried, each with both Add and Modify. The label
        // in the expected message is the box name up to the suffix searched for.
        for (const char* box : {Editor().ruleBoxes.front(), Editor().ruleBoxes.back()}) {
            const std::string label = std::string(box).substr(0, std::string(box).find("_编辑框"));
            for (const auto& [button, verb] : {std::pair{Editor().addButton, "添加"}, {Editor().modifyButton, "修改"}}) {
                SCOPED_TRACE(std::string(box) + " " + button);
                for (const char* other : Editor().ruleBoxes) editor.SetText(other, ValueOf(sample, other));
                // 513 single-byte characters are one byte over the 512-byte field.
                const std::string tooLong(513, 'a');
                editor.SetText(box, tooLong);
                EXPECT_EQ(editor.Click(button),
                          (SeenMessages{{kNotice, "【" + label + "】太长了：最多512个字节（256个汉字），现有513个字节，请缩短后重新" +
                                                      verb + "！"}}));
                // Both a refused Add and a refused Modify leave the list at its one stored rule.
                EXPECT_EQ(editor.Rows(), 1) << "nothing stored";
                EXPECT_EQ(editor.Text(box), tooLong) << "the box keeps the text to be shortened";
            }
        }
        // At the width exactly, it is stored whole.
        for (const char* other : Editor().ruleBoxes) editor.SetText(other, ValueOf(sample, other));
        // Exactly 512 bytes fills the field and must be accepted.
        editor.SetText(Editor().ruleBoxes.front(), std::string(512, 'b'));
        EXPECT_TRUE(editor.Click(Editor().addButton).empty());
        EXPECT_EQ(editor.Rows(), 2);
    });
    const std::vector<std::vector<FieldValue>> after = Stored();
    ASSERT_EQ(after.size(), 2u) << "only the rule that fits was stored";
    EXPECT_EQ(after[0], before[0]) << "the modifies changed nothing";
    int whole = 0;
    // Counts the fields equal to the 512-byte text; only the front box's field should hold it.
    for (const FieldValue& value : after[1]) whole += value == FieldValue(std::string(512, 'b')) ? 1 : 0;
    EXPECT_EQ(whole, 1) << "the text at the width is stored whole";
}

TEST_P(RuleEditorTest, EmptyTableShowsEmptyBoxesAndZeroCounts) {
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_EQ(ShownBy(editor), ShowingNothing());
        EXPECT_EQ(editor.Rows(), 0);
    });
}

// Moving to rule 2 of 3 and deleting it shows the last rule (sample 2) as number 2 of 2. Deleting
// that shows sample 0 as 1 of 1, and the third delete empties everything.
TEST_P(RuleEditorTest, DeleteRemovesTheCurrentRuleAndShowsTheLastUntilNoneIsLeft) {
    Store(3);
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_TRUE(editor.Click(Editor().nextButton).empty());
        EXPECT_TRUE(editor.Click(Editor().deleteButton).empty());
        EXPECT_EQ(ShownBy(editor), Showing(2, 2, 2));
        EXPECT_EQ(editor.Row(1), RowOf(2, 2));
        EXPECT_TRUE(editor.Click(Editor().deleteButton).empty());
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 1));
        EXPECT_EQ(editor.Row(0), RowOf(1, 0));
        EXPECT_TRUE(editor.Click(Editor().deleteButton).empty());
        EXPECT_EQ(ShownBy(editor), ShowingNothing());
        EXPECT_EQ(editor.Rows(), 0);
    });
    EXPECT_TRUE(Stored().empty());
}

// Deleting rule 1 of 2 shows the remaining rule, sample 1, renumbered as 1 of 1.
TEST_P(RuleEditorTest, DeletingTheFirstRuleShowsTheLastInItsPlace) {
    Store(2);
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_TRUE(editor.Click(Editor().deleteButton).empty());
        EXPECT_EQ(ShownBy(editor), Showing(1, 1, 1));
        ASSERT_EQ(editor.Rows(), 1);
        EXPECT_EQ(editor.Row(0), RowOf(1, 1));
        EXPECT_TRUE(editor.Click(Editor().deleteButton).empty());
        EXPECT_EQ(editor.Rows(), 0);
        EXPECT_EQ(ShownBy(editor), ShowingNothing());
    });
    EXPECT_TRUE(Stored().empty());
}

// FreshTable runs before each case because the No case leaves two rules, and a second Store(2)
// would otherwise make four.
TEST_P(RuleEditorTest, ClearAllAsksFirstAndEmptiesEverythingOnYes) {
    const struct {
        int answer;
        size_t rulesLeft;
    } cases[] = {{IDNO, 2}, {IDYES, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        FreshTable();
        Store(2);
        Edit([&](RuleEditorDriver& editor) {
            const ShownRule before = ShownBy(editor);
            EXPECT_EQ(editor.Click(Editor().clearButton, c.answer), (SeenMessages{{kNotice, Editor().clearQuestion}}));
            EXPECT_EQ(editor.Rows(), static_cast<int>(c.rulesLeft));
            // The mode and the check boxes are left as they were.
            EXPECT_EQ(ShownBy(editor), c.rulesLeft ? before : Emptied(before));
        });
        EXPECT_EQ(Stored().size(), c.rulesLeft);
    }
}

// At either end, the step that would go past it shows an information box and leaves the current
// rule in place.
TEST_P(RuleEditorTest, NavigationStopsAtBothEndsWithInformationMessages) {
    Store(2);
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_EQ(editor.Click(Editor().previousButton), (SeenMessages{{kInfo, kAtFirst}}));
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 2));
        EXPECT_TRUE(editor.Click(Editor().nextButton).empty());
        EXPECT_EQ(ShownBy(editor), Showing(1, 2, 2));
        EXPECT_EQ(editor.Click(Editor().nextButton), (SeenMessages{{kInfo, kAtLast}}));
        EXPECT_EQ(ShownBy(editor), Showing(1, 2, 2));
        EXPECT_TRUE(editor.Click(Editor().previousButton).empty());
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 2));
    });
}

TEST_P(RuleEditorTest, OneRuleIsBothTheFirstAndTheLast) {
    Store(1);
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_EQ(editor.Click(Editor().nextButton), (SeenMessages{{kInfo, kAtLast}}));
        EXPECT_EQ(editor.Click(Editor().previousButton), (SeenMessages{{kInfo, kAtFirst}}));
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 1));
    });
}

// The cases run in order on one editor, each starting where the previous one left off. Text that
// is not a rule number from 1 to 3 ("abc", "9", "0", "-1", "4") keeps the current rule, while " 1"
// with a leading space still jumps. The current rule is read again from the table either way,
// replacing the unsaved text typed into the boxes.
TEST_P(RuleEditorTest, JumpGoesToANumberAndOtherwiseShowsTheCurrentRuleAgain) {
    Store(3);
    const struct {
        const char* typed;
        int sample;
        int number;
    } cases[] = {{"3", 2, 3},  {"abc", 2, 3}, {"9", 2, 3}, {"0", 2, 3}, {" 1", 0, 1}, {"1", 0, 1},
                 {"2", 1, 2},  {"-1", 1, 2},  {"0", 1, 2}, {"4", 1, 2}, {"abc", 1, 2}, {"3", 2, 3}};
    Edit([&](RuleEditorDriver& editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            for (const char* box : Editor().ruleBoxes) editor.SetText(box, "改过但未保存");
            editor.SetText(Editor().jumpBox, c.typed);
            EXPECT_TRUE(editor.Click(Editor().jumpButton).empty());
            EXPECT_EQ(ShownBy(editor), Showing(c.sample, c.number, 3)) << "shown again from the table";
        }
    });
}

TEST_P(RuleEditorTest, SelectingAListRowShowsThatRule) {
    Store(3);
    Edit([&](RuleEditorDriver& editor) {
        EXPECT_TRUE(editor.SelectRow(2).empty());
        EXPECT_EQ(ShownBy(editor), Showing(2, 3, 3));
        EXPECT_TRUE(editor.SelectRow(1).empty());
        EXPECT_EQ(ShownBy(editor), Showing(1, 2, 3));
        EXPECT_TRUE(editor.SelectRow(0).empty());
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 3));
    });
}

// The help file must be absent, and pressing the label may not raise any message box of the
// editor's own.
TEST_P(RuleEditorTest, MissingHelpFileIsLeftToTheShellWithoutAMessageOfOurs) {
    ASSERT_FALSE(FileExists(RunPath(kHelpFile)));
    Edit([&](RuleEditorDriver& editor) { EXPECT_TRUE(editor.Press(kHelpLabel).empty()); });
}

// Lets the build pass when no described editor instantiates the transfer tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RuleTransferTest);

namespace {
// Transfer buttons and the import question. kStateFile is the state file under the run folder,
// whose bytes each import must leave unchanged.
constexpr char kImportButton[] = "导入规则_按钮";
constexpr char kBackupButton[] = "备份规则_按钮";
constexpr char kImportQuestion[] = "导入规则成功后将会覆盖现有规则，是否继续导入规则？";
constexpr char kStateFile[] = "\\config\\config.zqx";

// Files a case writes beside the program, removed however it ends.
class FilesRemoved {
public:
    // Deletes the files on construction as well, so files left over from an earlier run cannot
    // affect a case. Failures to delete are ignored. Copying is deleted so that only one object
    // removes the files.
    explicit FilesRemoved(std::vector<std::string> files) : files_(std::move(files)) { Remove(); }
    ~FilesRemoved() { Remove(); }
    FilesRemoved(const FilesRemoved&) = delete;
    FilesRemoved& operator=(const FilesRemoved&) = delete;

private:
    void Remove() const {
        for (const std::string& file : files_) ::DeleteFileA(file.c_str());
    }
    std::vector<std::string> files_;
};

// Returns the bytes read. If reading fails, a failure naming the path is recorded first.
std::string BytesOf(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// Longer (the new bytes read as zeros) or shorter, without writing the bytes.
[[nodiscard]] bool SetFileSize(const std::string& path, uint64_t size) {
    const FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                        nullptr));
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    return file && ::SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.Get());
}

// Held open for reading without sharing writes or deletes, as another program might.
FileHandle HoldOpen(const std::string& path) {
    FileHandle held(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(held.Valid()) << path;
    return held;
}
}  // namespace

TEST_P(RuleTransferTest, BackupThenImportRoundTripsTheRulesByteForByte) {
    Store(3);
    const std::string original = BytesOf(RulePath());
    const std::string backup = RunPath("\\规则备份测试.zqx");
    const FilesRemoved removed{{backup}};
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    // The offered name is the prefix plus year-month-day without zero padding; month 3 appears as
    // "3", not "03".
    const std::string offered = std::string(Transfer().backupPrefix) + std::to_string(today.wYear) + "-" +
                                std::to_string(today.wMonth) + "-" + std::to_string(today.wDay);
    Edit([&](RuleEditorDriver& editor) {
        const SeenDialogs backedUp = editor.ClickAnswering(kBackupButton, {{IDOK, backup}});
        EXPECT_EQ(backedUp.offeredNames, std::vector<std::string>{offered});
        EXPECT_EQ(backedUp.messages, (SeenMessages{{kNotice, Transfer().backedUp}}));
        EXPECT_EQ(BytesOf(backup), original);
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 3));

        (void)editor.Click(Editor().clearButton, IDYES);
        ASSERT_EQ(editor.Rows(), 0);
        // Answers the import question Yes, then gives the open dialog the backup path. The open
        // dialog offers an empty name.
        const SeenDialogs imported = editor.ClickAnswering(kImportButton, {{IDYES, {}}, {IDOK, backup}});
        EXPECT_EQ(imported.offeredNames, std::vector<std::string>{""});
        EXPECT_EQ(imported.messages, (SeenMessages{{kNotice, kImportQuestion}, {kNotice, Transfer().imported}}));
        EXPECT_EQ(BytesOf(RulePath()), original);
        ASSERT_EQ(editor.Rows(), 3);
        for (int row = 0; row < 3; ++row) EXPECT_EQ(editor.Row(row), RowOf(row + 1, row));
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 3));
        // The table is current again: the editor goes on working on it.
        EXPECT_TRUE(editor.Click(Editor().nextButton).empty());
        EXPECT_EQ(ShownBy(editor), Showing(1, 2, 3));
    });
    EXPECT_EQ(Stored(), RecordsOf({0, 1, 2}));
    EXPECT_EQ(BytesOf(RulePath()), original);
}

TEST_P(RuleTransferTest, RefusedImportsLeaveTheTableAsItWas) {
    const std::string chosen = RunPath("\\导入测试.zqx");
    const FilesRemoved removed{{chosen}};
    const std::vector<FieldValue>& rule = Editor().samples.front().record;
    const struct {
        const char* name;
        std::string path;
        std::function<void(const std::string&)> write;
        // A pointer to the DescribedTransfer member holding the expected second message, read from
        // Transfer() for each case.
        const char* DescribedTransfer::*message;
    } cases[] = {
        {"a table of another kind", chosen, Transfer().createOtherKind, &DescribedTransfer::wrongKind},
        {"garbage", chosen, [](const std::string& path) { ASSERT_TRUE(WriteWholeFile(path, "不是规则\x01\x02\x03")); },
         &DescribedTransfer::importFailed},
        {"an empty file", chosen, [](const std::string& path) { ASSERT_TRUE(WriteWholeFile(path, "")); },
         &DescribedTransfer::importFailed},
        {"another password", chosen,
         [&](const std::string& path) {
             Editor().createTable(path);
             ASSERT_TRUE(OpenTable(path, kTablePassword));
             ASSERT_TRUE(AddRecord(rule));
             ASSERT_TRUE(SetTablePassword("另一个密码"));
             CloseTable(path);
         },
         &DescribedTransfer::importFailed},
        {"the state file", RunPath(kStateFile), nullptr, &DescribedTransfer::wrongKind},
        // A good table padded past the bound: refused before it is copied.
        {"a rule table of more than 64 MB", chosen,
         [&](const std::string& path) {
             Editor().createTable(path);
             ASSERT_TRUE(OpenTable(path, kTablePassword));
             ASSERT_TRUE(AddRecord(rule));
             CloseTable(path);
             // One byte past the bound, so the size alone must cause the refusal.
             ASSERT_TRUE(SetFileSize(path, kMaxImportBytes + 1));
         },
         &DescribedTransfer::tooLarge},
        {"the rule's mark over other fields", chosen,
         [&](const std::string& path) {
             // A table with two text fields, the first named like the rule's own field, opened
             // without the rule password.
             ASSERT_TRUE(CreateTable(path, {{"规则名称", FieldType::Text, 20}, {"备注", FieldType::Text, 20}}));
             ASSERT_TRUE(OpenTable(path));
             ASSERT_TRUE(AddRecord({rule.front(), std::string("备注")}));
             CloseTable(path);
         },
         &DescribedTransfer::wrongKind},
        // Nothing to change: the rules already are what the file holds.
        {"the table's own file", RulePath(), nullptr, &DescribedTransfer::imported},
    };
    Store(3);
    const std::string original = BytesOf(RulePath());
    Edit([&](RuleEditorDriver& editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ::DeleteFileA(chosen.c_str());
            if (c.write) c.write(c.path);
            // Captured before each import, so the check below shows the import left the state file
            // untouched.
            const std::string state = BytesOf(RunPath(kStateFile));
            const SeenDialogs seen = editor.ClickAnswering(kImportButton, {{IDYES, {}}, {IDOK, c.path}});
            EXPECT_EQ(seen.messages, (SeenMessages{{kNotice, kImportQuestion}, {kNotice, Transfer().*c.message}}));
            EXPECT_EQ(BytesOf(RulePath()), original);
            EXPECT_EQ(BytesOf(RunPath(kStateFile)), state);
            EXPECT_EQ(editor.Rows(), 3);
            EXPECT_EQ(ShownBy(editor), Showing(0, 1, 3));
        }
    });
    EXPECT_EQ(BytesOf(RulePath()), original);
}

// At the bound exactly a file is taken: its rules, and the padding after them, copied whole.
TEST_P(RuleTransferTest, AFileOfExactlyTheBoundImports) {
    const std::string chosen = RunPath("\\规则边界.zqx");
    const FilesRemoved removed{{chosen}};
    Editor().createTable(chosen);
    ASSERT_TRUE(OpenTable(chosen, kTablePassword));
    ASSERT_TRUE(AddRecord(Editor().samples.front().record));
    CloseTable(chosen);
    ASSERT_TRUE(SetFileSize(chosen, kMaxImportBytes));
    Store(3);
    Edit([&](RuleEditorDriver& editor) {
        // How long the editor's thread leaves a message waiting meanwhile: a figure, not a test.
        std::atomic<bool> importing{true};
        double longestWaitMs = 0;
        // Times each WM_NULL round trip to the editor's window to measure how long its thread
        // leaves messages unanswered. Each wait is capped at 30 seconds. longestWaitMs is written
        // only by this thread and read only after join.
        std::thread pinger([&] {
            while (importing) {
                const ULONGLONG sent = ::GetTickCount64();
                DWORD_PTR result = 0;
                (void)::SendMessageTimeoutA(editor.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
                longestWaitMs = std::max(longestWaitMs, static_cast<double>(::GetTickCount64() - sent));
                ::Sleep(10);
            }
        });
        const SeenDialogs seen = editor.ClickAnswering(kImportButton, {{IDYES, {}}, {IDOK, chosen}});
        importing = false;
        pinger.join();
        std::printf("importing 64 MB: the editor's longest wait for a message %.0f ms\n", longestWaitMs);
        EXPECT_EQ(seen.messages, (SeenMessages{{kNotice, kImportQuestion}, {kNotice, Transfer().imported}}));
        // The imported table held one rule, so the three stored before are replaced by it.
        EXPECT_EQ(editor.Rows(), 1);
    });
    EXPECT_EQ(Stored(), RecordsOf({0}));
    // The padding after the rule is copied too, so the rule table ends at exactly the bound.
    EXPECT_EQ(BytesOf(RulePath()).size(), kMaxImportBytes);
}

TEST_P(RuleTransferTest, ATableWithTheRightFieldsAndNoRulesImportsAsNoRules) {
    const std::string chosen = RunPath("\\空规则测试.zqx");
    const FilesRemoved removed{{chosen}};
    Editor().createTable(chosen);
    // Kept so the rule table can be compared to the empty table's bytes after the import.
    const std::string empty = BytesOf(chosen);
    Store(3);
    Edit([&](RuleEditorDriver& editor) {
        const SeenDialogs seen = editor.ClickAnswering(kImportButton, {{IDYES, {}}, {IDOK, chosen}});
        EXPECT_EQ(seen.messages, (SeenMessages{{kNotice, kImportQuestion}, {kNotice, Transfer().imported}}));
        EXPECT_EQ(editor.Rows(), 0);
        EXPECT_EQ(ShownBy(editor), ShowingNothing());
    });
    EXPECT_EQ(BytesOf(RulePath()), empty);
}

TEST_P(RuleTransferTest, WritesThatFailSaySoAndKeepTheOldFiles) {
    const std::string fewer = RunPath("\\一条规则.zqx");
    const std::string target = RunPath("\\备份目标.zqx");
    const FilesRemoved removed{{fewer, target}};
    Store(1);
    // A one-rule copy of the table is saved before the table is recreated with three rules, so the
    // import would change the rules if it succeeded.
    ASSERT_TRUE(WriteWholeFile(fewer, BytesOf(RulePath())));
    FreshTable();
    Store(3);
    const std::string original = BytesOf(RulePath());
    ASSERT_TRUE(WriteWholeFile(target, "旧的备份"));
    // Holding both files open blocks the import's write to the rule table and the backup's write
    // to the target.
    const FileHandle heldTable = HoldOpen(RulePath());
    const FileHandle heldTarget = HoldOpen(target);
    Edit([&](RuleEditorDriver& editor) {
        const SeenDialogs imported = editor.ClickAnswering(kImportButton, {{IDYES, {}}, {IDOK, fewer}});
        EXPECT_EQ(imported.messages, (SeenMessages{{kNotice, kImportQuestion}, {kNotice, Transfer().importFailed}}));
        EXPECT_EQ(BytesOf(RulePath()), original);
        EXPECT_EQ(editor.Rows(), 3);
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 3));

        // The save dialog asks before it overwrites; "Yes", and the write then fails.
        const SeenDialogs backedUp = editor.ClickAnswering(kBackupButton, {{IDOK, target}, {IDYES, {}}});
        // Two messages: the overwrite prompt from the save dialog, whose text is not checked,
        // followed by the failure message.
        ASSERT_EQ(backedUp.messages.size(), 2u);
        EXPECT_EQ(backedUp.messages.back(), (SeenMessage{kNotice, Transfer().backupFailed}));
        EXPECT_EQ(BytesOf(target), "旧的备份");
    });
    EXPECT_EQ(BytesOf(RulePath()), original);
}

TEST_P(RuleTransferTest, DecliningOrCancellingChangesNothingAndSaysNothing) {
    Store(3);
    const std::string original = BytesOf(RulePath());
    Edit([&](RuleEditorDriver& editor) {
        // Answering No ends the import before any file dialog appears.
        const SeenDialogs declined = editor.ClickAnswering(kImportButton, {{IDNO, {}}});
        EXPECT_EQ(declined.messages, (SeenMessages{{kNotice, kImportQuestion}}));
        EXPECT_TRUE(declined.offeredNames.empty()) << "no dialog after No";
        const SeenDialogs cancelledImport = editor.ClickAnswering(kImportButton, {{IDYES, {}}, {IDCANCEL, {}}});
        EXPECT_EQ(cancelledImport.messages, (SeenMessages{{kNotice, kImportQuestion}}));
        EXPECT_EQ(cancelledImport.offeredNames.size(), 1u);
        const SeenDialogs cancelledBackup = editor.ClickAnswering(kBackupButton, {{IDCANCEL, {}}});
        EXPECT_TRUE(cancelledBackup.messages.empty());
        EXPECT_EQ(cancelledBackup.offeredNames.size(), 1u);
        EXPECT_EQ(editor.Rows(), 3);
        EXPECT_EQ(ShownBy(editor), Showing(0, 1, 3));
        EXPECT_EQ(BytesOf(RulePath()), original);
        // The table stayed current: the editor goes on working on it.
        EXPECT_TRUE(editor.Click(Editor().nextButton).empty());
        EXPECT_EQ(ShownBy(editor), Showing(1, 2, 3));
    });
    EXPECT_EQ(BytesOf(RulePath()), original);
}

TEST_P(RuleTransferTest, WithoutARuleTableThereIsNothingToBackUpAndNoDialog) {
    ::DeleteFileA(RulePath().c_str());
    Edit([&](RuleEditorDriver& editor) {
        // With no answers given, any dialog would be answered by the defaults, yet only the
        // nothing-to-back-up message must appear.
        const SeenDialogs seen = editor.ClickAnswering(kBackupButton, {});
        EXPECT_EQ(seen.messages, (SeenMessages{{kNotice, Transfer().nothingToBackUp}}));
        EXPECT_TRUE(seen.offeredNames.empty());
    });
    // Trying to back up does not create the rule table.
    EXPECT_FALSE(FileExists(RulePath()));
}
