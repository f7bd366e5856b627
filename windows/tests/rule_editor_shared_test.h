#pragma once
// The cases every rule editor passes alike, since RuleEditor gives all three the same behaviour:
// opening and closing over the host, delete, clear all, previous and next, jump, list selection
// and help. Each editor's test program describes its editor and instantiates the suite with it;
// its own fields, add, modify and extra controls stay in its own test file.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "store/table_store.h"
#include "windows/rule_editor.h"
#include "windows/tests/rule_editor_driver.h"
#include "windows/tests/rule_editor_test_support.h"

// What controls show, by control name: a box's or label's text, the mode's index ("-1" for none),
// a check box's "1" or "0".
using ControlTexts = std::map<std::string, std::string>;

// What an editor shows of a rule, with its count and number labels.
struct ShownRule {
    ControlTexts controls;
    bool operator==(const ShownRule&) const = default;
};
// As "name=text" lines in the program's GBK, the way the editors' own tests print.
void PrintTo(const ShownRule& shown, std::ostream* out);

// One rule the cases store: as its record, as the editor shows it, as its list row lists it.
struct SampleRule {
    std::vector<FieldValue> record;  // every field, the rule's name first
    ControlTexts shown;              // without the count and number labels
    std::vector<std::string> cells;  // the list row after its number
};

// What an editor says and offers in import and backup.
struct DescribedTransfer {
    const char* backupPrefix;  // the date follows
    const char* imported;
    const char* importFailed;
    const char* wrongKind;
    const char* backedUp;
    const char* backupFailed;
    const char* nothingToBackUp;
    const char* tooLarge;
    // Writes a rule table of another kind, with a rule in it, at `path`.
    void (*createOtherKind)(const std::string& path);
};

struct DescribedEditor {
    const char* name;  // in the test names
    EditorUnderTest editor;
    // Opens the editor modally over `host`; false when it could not open.
    bool (*run)(RuleEditorHost& host);
    const char* tableFile;  // relative to the run folder
    void (*createTable)(const std::string& path);
    // The host's copy of the rules, the monitor's switch in the state file and its timer's period.
    const char* hostList;
    void (*hostShowsRules)(HWND list);
    int stateField;
    UINT period;

    // The controls, by their names in the layout.
    const char* countLabel;
    const char* numberLabel;
    const char* addButton;
    const char* modifyButton;
    const char* deleteButton;
    const char* clearButton;
    const char* previousButton;
    const char* nextButton;
    const char* jumpButton;
    const char* jumpBox;
    const char* focusBox;                 // where the caret starts
    std::vector<const char*> ruleBoxes;   // the rule's text boxes, emptied by delete and clear all
    const char* modeBox;                  // null when the editor has none
    std::vector<const char*> checkBoxes;  // shown again with every rule

    const char* clearQuestion;
    // At least three, stored in this order by the cases.
    std::vector<SampleRule> samples;
    // Null when the editor's import and backup are not described.
    const DescribedTransfer* transfer = nullptr;
};

class RuleEditorTest : public ::testing::TestWithParam<const DescribedEditor*> {
protected:
    void SetUp() override;

    [[nodiscard]] static const DescribedEditor& Editor() { return *GetParam(); }
    [[nodiscard]] static std::string RulePath();
    static void FreshTable();
    // The first `count` samples, in order.
    static void Store(int count);
    [[nodiscard]] static std::vector<std::vector<FieldValue>> Stored();
    [[nodiscard]] static std::vector<std::vector<FieldValue>> RecordsOf(const std::vector<int>& samples);

    // Runs the editor over the stand-in while `script` drives it.
    void Edit(const std::function<void(RuleEditorDriver&)>& script);

    [[nodiscard]] static ShownRule ShownBy(const RuleEditorDriver& editor);
    // Sample `sample` (0-based) shown as rule `number` of `count`.
    [[nodiscard]] static ShownRule Showing(int sample, int number, int count);
    // What an empty table shows: empty boxes, the first mode, no box checked, zero counts.
    [[nodiscard]] static ShownRule ShowingNothing();
    // `shown` with the rule's boxes emptied and zero counts, the rest as it was.
    [[nodiscard]] static ShownRule Emptied(ShownRule shown);
    [[nodiscard]] static std::vector<std::string> RowOf(int number, int sample);
    // Types the sample into the boxes and adds it, the check boxes' reminders answered "Yes".
    static void Add(const RuleEditorDriver& editor, int sample);

    EditorRunFolder folder_{{RulePath()}};
    StandInMainWindow host_{Editor().hostList, Editor().stateField, Editor().period, Editor().hostShowsRules};
};

// Import and backup, for the editors whose transfer is described.
class RuleTransferTest : public RuleEditorTest {
protected:
    [[nodiscard]] static const DescribedTransfer& Transfer() { return *Editor().transfer; }
};

// For INSTANTIATE_TEST_SUITE_P: the editor's name.
std::string DescribedEditorName(const ::testing::TestParamInfo<const DescribedEditor*>& editor);
