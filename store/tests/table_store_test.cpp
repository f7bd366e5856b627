/*
 * Tests the table store's public calls: creating, opening, selecting and closing tables, password
 * protection, moving between records, reading and writing typed fields, deleting and purging, and
 * setting damaged files aside. The store keeps a set of open tables and one current table. Record
 * calls act on the current table, OpenTable and SelectTable change which table that is, and the
 * tests check that a failed OpenTable or SelectTable leaves it as it was. Each test starts and
 * ends with no table open and builds its tables in a temporary folder. After each call the test
 * checks StoreError as well as the return value.
 */
#include "store/table_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "store/scoped_table.h"
#include "store/store_errors.h"
#include "store/tests/store_test_support.h"

namespace {

using store_test::LogFields;
using store_test::ReadBytes;
using store_test::RuleFields;
using store_test::TempFolder;

class TableStoreTest : public ::testing::Test {
protected:
    // Starts and ends with no table open, so tables left open by another test cannot affect this
    // one.
    void SetUp() override { CloseAllTables(); }
    void TearDown() override { CloseAllTables(); }

    // A closed table at `name` holding the given records.
    std::string MakeTable(const std::string& name, const std::vector<FieldSpec>& fields,
                          const std::vector<std::vector<FieldValue>>& records) {
        // Creates, opens, fills and closes the table, so the caller gets a closed file. The values
        // must match the field kinds, or AddRecord fails.
        const std::string path = folder_.File(name);
        EXPECT_TRUE(CreateTable(path, fields));
        EXPECT_TRUE(OpenTable(path));
        for (const auto& r : records) EXPECT_TRUE(AddRecord(r));
        CloseTable(path);
        return path;
    }

    std::string MakeLog(const std::string& name, int records) {
        std::vector<std::vector<FieldValue>> rows;
        // Record i holds "t" numbered i, a title and a class, so tests can check positions by
        // their first field.
        for (int i = 1; i <= records; ++i) rows.push_back({store_test::Numbered("t", i), "title", "class"});
        return MakeTable(name, LogFields(), rows);
    }

    // Field 1 of every record, by the walk the list-filling code uses.
    static std::vector<std::string> WalkFirstField() {
        std::vector<std::string> seen;
        // Walks by the cursor, reading field 1 and skipping one record at a time. RecordCount
        // bounds the loop, so the failed skip after the last record is ignored.
        GoToFirstRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            seen.push_back(ReadText(1));
            (void)SkipRecords(1);
        }
        return seen;
    }

    TempFolder folder_;
};

TEST_F(TableStoreTest, NewTableIsEmptyClosedAndWalkable) {
    const std::string path = folder_.File("log.edb");
    // CreateTable neither opens nor selects the table, so record calls fail with kStoreNoTable
    // until OpenTable is called.
    ASSERT_TRUE(CreateTable(path, LogFields()));
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_EQ(StoreError(), kStoreNoTable);

    ASSERT_TRUE(OpenTable(path));
    EXPECT_EQ(RecordCount(), 0);
    // On an open empty table the current record number is 0. Skipping and reading fail with
    // kStoreNoRecord.
    EXPECT_EQ(CurrentRecordNumber(), 0);
    EXPECT_TRUE(WalkFirstField().empty());
    EXPECT_FALSE(SkipRecords(1));
    EXPECT_EQ(StoreError(), kStoreNoRecord);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ReadField(1)));
    EXPECT_EQ(StoreError(), kStoreNoRecord);
}

TEST_F(TableStoreTest, AddedRecordsPersistAndTheNewOneBecomesCurrent) {
    const std::string path = folder_.File("log.edb");
    ASSERT_TRUE(CreateTable(path, LogFields()));
    ASSERT_TRUE(OpenTable(path));
    ASSERT_TRUE(AddRecord({"a", "b", "c"}));
    ASSERT_TRUE(AddRecord({"d", "e", "f"}));
    // The record just added becomes current. After reopening, record 1 is current.
    EXPECT_EQ(CurrentRecordNumber(), 2);
    EXPECT_EQ(ReadText(3), "f");
    CloseTable(path);

    ASSERT_TRUE(OpenTable(path));
    EXPECT_EQ(CurrentRecordNumber(), 1);
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_EQ(WalkFirstField(), (std::vector<std::string>{"a", "d"}));
    ASSERT_TRUE(GoToRecord(2));
    EXPECT_EQ(ReadText(2), "e");
    EXPECT_EQ(StoreError(), kStoreOk);
}

TEST_F(TableStoreTest, RecordOperationsWithoutCurrentTableFailWithMinus67) {
    // Each lambda returns true only on something that would count as success. GoToFirstRecord
    // returns nothing, so its lambda always gives false and only StoreError checks it.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"RecordCount", [] { return RecordCount() != 0; }},
        {"CurrentRecordNumber", [] { return CurrentRecordNumber() != 0; }},
        {"GoToFirstRecord", [] { return GoToFirstRecord(), false; }},
        {"GoToRecord", [] { return GoToRecord(1); }},
        {"SkipRecords", [] { return SkipRecords(1); }},
        {"AddRecord",
         [] {
             return AddRecord({"a", "b", "c"});
         }},
        {"ModifyRecord", [] { return ModifyRecord({"a"}); }},
        {"DeleteRecord", [] { return DeleteRecord(); }},
        {"PurgeDeletedRecords", [] { return PurgeDeletedRecords(); }},
        {"ClearTable", [] { return ClearTable(); }},
        {"SetTablePassword", [] { return SetTablePassword("pw"); }},
        {"ReadField", [] { return !std::holds_alternative<std::monostate>(ReadField(1)); }},
        {"ReadText", [] { return !ReadText(1).empty(); }},
        {"ReadBool", [] { return ReadBool(1); }},
        {"ReadInt", [] { return ReadInt(1) != 0; }},
    };
    const std::string path = MakeLog("log.edb", 2);
    for (const auto& [name, call] : calls) {
        // Opening and then closing the only table before each call makes sure no table is current.
        ASSERT_TRUE(OpenTable(path));
        CloseTable(path);
        EXPECT_FALSE(call()) << name;
        EXPECT_EQ(StoreError(), kStoreNoTable) << name;
    }
    ASSERT_TRUE(OpenTable(path));
    // The table still has two records, so AddRecord with no current table wrote nothing.
    EXPECT_EQ(RecordCount(), 2) << "the failed AddRecord must not have reached the file";
}

TEST_F(TableStoreTest, ScopedTableClosesOnEveryWayOutAndSelectsItselfAgain) {
    const std::string first = MakeTable("scoped1.edb", LogFields(), {{"t1", "a", "b"}});
    const std::string second = MakeTable("scoped2.edb", LogFields(), {{"t2", "c", "d"}, {"t3", "e", "f"}});
    {
        // A ScopedTable opens its path when built and closes it when destroyed. Select makes its
        // table current again.
        const ScopedTable one(first);
        ASSERT_TRUE(one.IsOpen());
        {
            const ScopedTable two(second);
            ASSERT_TRUE(two.IsOpen());
            // Opening the second table made it current, so the count is its two records.
            EXPECT_EQ(RecordCount(), 2);
            ASSERT_TRUE(one.Select());
            EXPECT_EQ(RecordCount(), 1);
        }
        EXPECT_FALSE(SelectTable(second)) << "closed at the end of its scope";
        // Close ends the table before the scope does. After that, Select on the object fails and
        // so does SelectTable on the path.
        ScopedTable early(second);
        early.Close();
        EXPECT_FALSE(early.Select());
        EXPECT_FALSE(SelectTable(second));
    }
    EXPECT_FALSE(SelectTable(first));
    // Building a ScopedTable on a missing file leaves it not open, and Select then fails.
    const ScopedTable missing(folder_.File("missing.edb"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Select());
}

TEST_F(TableStoreTest, FailedOpenLeavesCurrentTableAlone) {
    const std::string current = MakeLog("current.edb", 3);
    const std::string folder = folder_.File("folder.edb");
    ASSERT_TRUE(store_test::MakeFolder(folder));
    // A missing file, a folder and an empty path each fail with kStoreCannotOpen.
    const std::vector<std::pair<std::string, int>> cases = {
        {folder_.File("missing.edb"), kStoreCannotOpen},
        {folder, kStoreCannotOpen},
        {"", kStoreCannotOpen},
    };
    ASSERT_TRUE(OpenTable(current));
    ASSERT_TRUE(GoToRecord(2));
    for (const auto& [path, error] : cases) {
        EXPECT_FALSE(OpenTable(path)) << path;
        EXPECT_EQ(StoreError(), error) << path;
        // The failed opens leave both the current table and its position, record 2, unchanged.
        EXPECT_EQ(RecordCount(), 3) << path;
        EXPECT_EQ(CurrentRecordNumber(), 2) << path;
    }
}

TEST_F(TableStoreTest, ProtectedTableNeedsItsPasswordAndFailuresChangeNothing) {
    const std::string state = MakeTable("config.zqx", RuleFields(), {});
    ASSERT_TRUE(OpenTable(state));
    // A rule record holds seven values, the seventh an int32_t. The password is set only after the
    // record is added.
    ASSERT_TRUE(AddRecord({"rule", "", "", "", "", "", int32_t{4}}));
    ASSERT_TRUE(SetTablePassword(kTablePassword));
    CloseTable(state);
    const std::vector<uint8_t> before = ReadBytes(state);

    const std::string other = MakeLog("other.edb", 1);
    ASSERT_TRUE(OpenTable(other));
    // The empty string and several near misses all fail with kStoreWrongPassword.
    for (const std::string wrong : {"", "ojwbg@jceA", "ojwbg@jce", "?"}) {
        EXPECT_FALSE(OpenTable(state, wrong)) << wrong;
        EXPECT_EQ(StoreError(), kStoreWrongPassword) << wrong;
        // The log opened before remains current and readable.
        EXPECT_EQ(RecordCount(), 1) << "the other table stays current";
        EXPECT_EQ(ReadText(1), "t1");
    }
    // Failed password attempts do not touch the file.
    EXPECT_EQ(ReadBytes(state), before);

    ASSERT_TRUE(OpenTable(state, kTablePassword));
    EXPECT_EQ(ReadText(1), "rule");
    EXPECT_EQ(ReadInt(7), 4);
}

// Log tables are opened with no password; a table without one ignores whatever is given.
TEST_F(TableStoreTest, TableWithoutPasswordOpensWithAnyPassword) {
    const std::string log = MakeLog("log.edb", 1);
    // Neither the empty password nor the protected tables' password changes anything for a log
    // that has none.
    for (const std::string given : {"", kTablePassword, "anything"}) {
        EXPECT_TRUE(OpenTable(log, given)) << given;
        CloseTable(log);
    }
}

TEST_F(TableStoreTest, QuestionMarkPasswordIsRefusedAndEmptyOneRemovesProtection) {
    const std::string path = MakeLog("log.edb", 1);
    ASSERT_TRUE(OpenTable(path));
    // "?" is refused with kStoreRefusedPassword, and the table stays open without protection.
    EXPECT_FALSE(SetTablePassword("?"));
    EXPECT_EQ(StoreError(), kStoreRefusedPassword);
    CloseTable(path);
    ASSERT_TRUE(OpenTable(path)) << "a refused password leaves the table unprotected";

    ASSERT_TRUE(SetTablePassword("secret"));
    CloseTable(path);
    EXPECT_FALSE(OpenTable(path));
    ASSERT_TRUE(OpenTable(path, "secret"));
    // Setting an empty password removes the protection, so the table then opens with no password.
    ASSERT_TRUE(SetTablePassword(""));
    CloseTable(path);
    ASSERT_TRUE(OpenTable(path));
    EXPECT_EQ(ReadText(1), "t1");
}

TEST_F(TableStoreTest, CopiedTableOpensWithSamePasswordWhichIsNotStoredInClear) {
    const std::string path = MakeLog("rules.zqx", 2);
    ASSERT_TRUE(OpenTable(path));
    ASSERT_TRUE(SetTablePassword(kTablePassword));
    CloseTable(path);

    const std::vector<uint8_t> bytes = ReadBytes(path);
    const std::string password = kTablePassword;
    // The password's bytes appear nowhere in the file.
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), password.begin(), password.end()), bytes.end());

    const std::string copy = folder_.File("copy.zqx");
    // A byte-for-byte copy under another name needs the same password, so the protection lives in
    // the file's bytes and not in its path.
    ASSERT_TRUE(store_test::WriteBytes(copy, bytes));
    EXPECT_FALSE(OpenTable(copy));
    ASSERT_TRUE(OpenTable(copy, kTablePassword));
    EXPECT_EQ(RecordCount(), 2);
}

TEST_F(TableStoreTest, SameFileCannotBeOpenedTwiceWhateverTheLetterCase) {
    const std::string a = MakeLog("rules.zqx", 1);
    const std::string b = MakeLog("other.edb", 2);
    ASSERT_TRUE(OpenTable(a));
    ASSERT_TRUE(OpenTable(b));
    // The table is already open under its own name and two other letter cases. Each open fails
    // with kStoreAlreadyOpen while b stays current, so paths are compared with case folded.
    for (const std::string& again : {a, folder_.File("RULES.ZQX"), folder_.File("Rules.zqx")}) {
        EXPECT_FALSE(OpenTable(again)) << again;
        EXPECT_EQ(StoreError(), kStoreAlreadyOpen);
        EXPECT_EQ(RecordCount(), 2) << "the table opened last stays current";
    }
}

// 0x81 0x41 and 0x81 0x61 are two different characters; folding the trail byte would merge them.
TEST_F(TableStoreTest, TrailBytesAreNeverCaseFolded) {
    // If the trail byte were folded these names would compare equal, and the second open would
    // fail with kStoreAlreadyOpen.
    const std::string upper = MakeLog("x\x81\x41.zqx", 1);
    const std::string lower = MakeLog("x\x81\x61.zqx", 2);
    ASSERT_TRUE(OpenTable(upper));
    ASSERT_TRUE(OpenTable(lower));
    // Both tables open, and the second one, with two records, is current.
    EXPECT_EQ(RecordCount(), 2);
}

TEST_F(TableStoreTest, GbkFileNamesWork) {
    // File names containing double-byte characters are created, opened and read like any other.
    const std::string path = MakeLog("\xb5\xaf\xb4\xb0\xb9\xdc\xc0\xed.zqx", 2);  // popup rules
    ASSERT_TRUE(OpenTable(path));
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_EQ(ReadText(1), "t1");
}

TEST_F(TableStoreTest, ClosingTables) {
    const std::string a = MakeLog("a.edb", 1);
    const std::string b = MakeLog("b.edb", 2);
    ASSERT_TRUE(OpenTable(a));
    ASSERT_TRUE(OpenTable(b));

    // Closing a table that is not current leaves the current table selected.
    CloseTable(a);
    EXPECT_EQ(RecordCount(), 2) << "closing another table keeps the current one";
    // Closing a path that was never opened does nothing and reports no error.
    CloseTable(folder_.File("never-opened.edb"));
    EXPECT_EQ(StoreError(), kStoreOk);
    EXPECT_EQ(RecordCount(), 2);

    // Closing the current table leaves none current. Record calls then return 0 and set
    // kStoreNoTable.
    CloseTable(b);
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_EQ(StoreError(), kStoreNoTable);
    EXPECT_EQ(CurrentRecordNumber(), 0);

    ASSERT_TRUE(OpenTable(a));
    ASSERT_TRUE(OpenTable(b));
    CloseAllTables();
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_EQ(StoreError(), kStoreNoTable);
    // The open succeeds, which would fail with kStoreAlreadyOpen if the table were still open.
    EXPECT_TRUE(OpenTable(a)) << "CloseAllTables really closed it";
}

// An editor keeps its rule table current while a timer appends to a log in between.
TEST_F(TableStoreTest, EditorReselectsItsTableAfterTimerUsedALog) {
    const std::string rules = MakeTable("rules.zqx", RuleFields(),
                                        {{"r1", "", "", "", "", "", int32_t{1}},
                                         {"r2", "", "", "", "", "", int32_t{2}},
                                         {"r3", "", "", "", "", "", int32_t{3}}});
    const std::string log = MakeLog("log.edb", 0);

    ASSERT_TRUE(OpenTable(rules));
    // The editor's position, record 2, must survive the log being used in between.
    ASSERT_TRUE(GoToRecord(2));

    // Opening the log makes it current, while the rules table stays open with its position.
    ASSERT_TRUE(OpenTable(log));
    ASSERT_TRUE(AddRecord({"12:00:00", "title", "class"}));
    // Once the log is closed no table is current, so the editor has to call SelectTable before
    // touching its rules again.
    CloseTable(log);

    ASSERT_TRUE(SelectTable(rules));
    // Selecting the table again brings back its position as it was before.
    EXPECT_EQ(CurrentRecordNumber(), 2);
    ASSERT_TRUE(ModifyRecord({"edited"}));
    CloseAllTables();

    ASSERT_TRUE(OpenTable(rules));
    EXPECT_EQ(WalkFirstField(), (std::vector<std::string>{"r1", "edited", "r3"}));
    ASSERT_TRUE(OpenTable(log));
    EXPECT_EQ(RecordCount(), 1);
    EXPECT_EQ(ReadText(1), "12:00:00");
}

TEST_F(TableStoreTest, SelectTableOfAClosedPathFailsAndKeepsCurrent) {
    const std::string a = MakeLog("a.edb", 1);
    ASSERT_TRUE(OpenTable(a));
    // SelectTable on a path that is not open fails with kStoreNotOpen, and the current table stays
    // selected.
    EXPECT_FALSE(SelectTable(folder_.File("b.edb")));
    EXPECT_EQ(StoreError(), kStoreNotOpen);
    EXPECT_EQ(RecordCount(), 1);
}

// Only a file the store cannot read at all is moved aside; anything that opens stays in place.
TEST_F(TableStoreTest, OnlyATableThatDoesNotOpenIsSetAside) {
    const std::vector<uint8_t> log = ReadBytes(MakeLog("source.edb", 3));
    std::vector<uint8_t> protectedRules;
    {
        const std::string path = MakeLog("protected.zqx", 2);
        ASSERT_TRUE(OpenTable(path));
        ASSERT_TRUE(SetTablePassword(kTablePassword));
        CloseTable(path);
        protectedRules = ReadBytes(path);
    }
    // Flips one bit inside the header without resealing, so the header's CRC fails.
    std::vector<uint8_t> badHeader = log;
    badHeader[30] ^= 1;
    // An error of kStoreOk marks a file that must be set aside. The other cases expect
    // kStoreNotDamaged, and their files must stay where they are.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int error;
    } cases[] = {
        {"text where a table belongs", {'n', 'o', 't', ' ', 'a', ' ', 't', 'a', 'b', 'l', 'e'}, kStoreOk},
        {"a header that fails its checksum", badHeader, kStoreOk},
        {"a table", log, kStoreNotDamaged},
        {"a table behind a password", protectedRules, kStoreNotDamaged},
        {"a table cut short", std::vector<uint8_t>(log.begin(), log.end() - 5), kStoreNotDamaged},
    };
    const std::string path = folder_.File("log.edb");
    for (const auto& c : cases) {
        ASSERT_TRUE(store_test::WriteBytes(path, c.bytes));
        // An older .bad file is put in place each round, to show it is replaced when a file is set
        // aside and left alone otherwise.
        ASSERT_TRUE(store_test::WriteBytes(path + ".bad", {'o', 'l', 'd'}));
        // SetDamagedTableAside must return true exactly when the case expects the file to be
        // moved.
        EXPECT_EQ(SetDamagedTableAside(path), c.error == kStoreOk) << c.what;
        EXPECT_EQ(StoreError(), c.error) << c.what;
        if (c.error == kStoreOk) {
            EXPECT_FALSE(store_test::FileExists(path)) << c.what;
            // The original file is gone, and .bad now holds its bytes in place of "old".
            EXPECT_EQ(ReadBytes(path + ".bad"), c.bytes) << c.what << ": an older copy is replaced";
        } else {
            EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;
            EXPECT_EQ(ReadBytes(path + ".bad"), (std::vector<uint8_t>{'o', 'l', 'd'})) << c.what;
        }
    }

    // A missing file reports kStoreCannotOpen, not damage.
    EXPECT_FALSE(SetDamagedTableAside(folder_.File("missing.edb")));
    EXPECT_EQ(StoreError(), kStoreCannotOpen);
    ASSERT_TRUE(store_test::WriteBytes(path, log));
    ASSERT_TRUE(OpenTable(path));
    // A table that is open is refused with kStoreAlreadyOpen and stays current with its three
    // records.
    EXPECT_FALSE(SetDamagedTableAside(path));
    EXPECT_EQ(StoreError(), kStoreAlreadyOpen);
    EXPECT_EQ(RecordCount(), 3);
}

TEST_F(TableStoreTest, ModifyChangesOnlyTheGivenValues) {
    const std::string path =
        MakeTable("rules.zqx", RuleFields(),
                  {{"1", "2", "3", "4", "5", "6", int32_t{7}}, {"a", "b", "c", "d", "e", "f", int32_t{8}}});
    ASSERT_TRUE(OpenTable(path));
    GoToFirstRecord();
    // Empty values, and values past the end of a shorter list, leave their fields unchanged. Only
    // fields 3 and 5 change here.
    ASSERT_TRUE(ModifyRecord({{}, {}, "third", {}, "fifth"}));
    // Modifying keeps the same record current, so the second ModifyRecord edits record 1 as well.
    EXPECT_EQ(CurrentRecordNumber(), 1);
    ASSERT_TRUE(ModifyRecord({{}, {}, {}, {}, {}, {}, int32_t{-9}}));
    CloseTable(path);

    ASSERT_TRUE(OpenTable(path));
    const std::vector<FieldValue> expected = {"1", "2", "third", "4", "fifth", "6", int32_t{-9}};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(ReadField(i), expected[i - 1]) << i;
    ASSERT_TRUE(GoToRecord(2));
    EXPECT_EQ(ReadText(3), "c");
}

TEST_F(TableStoreTest, DeletedRecordCountsUntilPurged) {
    const std::string path = MakeLog("rules.zqx", 3);
    ASSERT_TRUE(OpenTable(path));
    ASSERT_TRUE(GoToRecord(2));
    // DeleteRecord only marks the record. The count and the walk still include it.
    ASSERT_TRUE(DeleteRecord());
    EXPECT_EQ(RecordCount(), 3);
    EXPECT_EQ(WalkFirstField(), (std::vector<std::string>{"t1", "t2", "t3"}));
    CloseTable(path);

    ASSERT_TRUE(OpenTable(path));
    EXPECT_EQ(RecordCount(), 3) << "the mark is kept in the file";
    // The purge removes the marked record, so the count drops to 2 and the last record is t3.
    ASSERT_TRUE(PurgeDeletedRecords());
    ASSERT_TRUE(GoToRecord(RecordCount()));
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_EQ(ReadText(1), "t3");
    EXPECT_EQ(WalkFirstField(), (std::vector<std::string>{"t1", "t3"}));
    // No .tmp file remains beside the table after the purge.
    EXPECT_FALSE(store_test::FileExists(path + ".tmp"));
}

TEST_F(TableStoreTest, PurgingTheOnlyRecordLeavesAnEmptyTable) {
    const std::string path = MakeLog("rules.zqx", 1);
    ASSERT_TRUE(OpenTable(path));
    // After the purge the table is empty, with no current record. GoToRecord(0) and DeleteRecord
    // then fail with kStoreNoRecord.
    ASSERT_TRUE(DeleteRecord());
    ASSERT_TRUE(PurgeDeletedRecords());
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_EQ(CurrentRecordNumber(), 0);
    EXPECT_FALSE(GoToRecord(RecordCount()));
    EXPECT_FALSE(DeleteRecord());
    EXPECT_EQ(StoreError(), kStoreNoRecord);
}

TEST_F(TableStoreTest, ClearTableRemovesEverything) {
    const std::string path = MakeLog("log.edb", 5);
    ASSERT_TRUE(OpenTable(path));
    // ClearTable removes every record, leaves record 0 current, and the table can take new records
    // afterwards.
    ASSERT_TRUE(ClearTable());
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_EQ(CurrentRecordNumber(), 0);
    ASSERT_TRUE(AddRecord({"new", "", ""}));
    CloseTable(path);
    ASSERT_TRUE(OpenTable(path));
    EXPECT_EQ(WalkFirstField(), std::vector<std::string>{"new"});
}

TEST_F(TableStoreTest, Width512TextRoundTripsWhole) {
    std::string text;
    while (text.size() < 512) text += (text.size() % 3 == 0) ? "\xb5\xaf" : "x";
    text.resize(512);
    // 512 = 3*170 + 2, so byte 511 is the second byte of a pair. A high last byte is replaced by
    // 'y'.
    if (static_cast<unsigned char>(text[511]) >= 0x80) text[511] = 'y';
    const std::string path = MakeTable("log.edb", LogFields(), {{text, text + "tail", ""}});
    ASSERT_TRUE(OpenTable(path));
    EXPECT_EQ(ReadText(1), text);
    // Field 2 receives the text plus "tail" and reads back as the text alone.
    EXPECT_EQ(ReadText(2), text) << "longer text is cut to the width";
}

// Each case makes a one-field text table of the given width. With width 4, "a" and the first pair
// take 3 bytes and the second pair would need 5, so only "a\xb5\xaf" is stored.
TEST_F(TableStoreTest, LongTextIsCutAtCharacterBoundary) {
    const std::string two = "\xb5\xaf\xb4\xb0";  // two double-byte characters
    const struct {
        int32_t width;
        std::string text;
        std::string stored;
    } cases[] = {
        {5, "a" + two + "b", "a" + two},
        {4, "a" + two + "b", "a\xb5\xaf"},
        {2, "a" + two, "a"},
        {1, two, ""},
        {0, "abc", ""},
        {3, "ab", "ab"},
    };
    for (const auto& c : cases) {
        const std::string path =
            MakeTable(store_test::Numbered("w", c.width) + ".edb", {{"t", FieldType::Text, c.width}}, {{c.text}});
        ASSERT_TRUE(OpenTable(path));
        EXPECT_EQ(ReadText(1), c.stored) << "width " << c.width;
        CloseTable(path);
    }
}

// A value of the wrong kind refuses the whole record; "no value" stores the field type's zero.
TEST_F(TableStoreTest, ValuesOfTheWrongKindAreRefused) {
    const std::vector<FieldSpec> fields = {
        {"n", FieldType::Int, 20}, {"b", FieldType::Bool, 20}, {"t", FieldType::Text, 8}};
    const std::string path = MakeTable("typed.zqx", fields, {{int32_t{5}, true, "keep"}});
    ASSERT_TRUE(OpenTable(path));

    // In order: text for an int, an int for a bool, a bool for text, a bool for an int, and one
    // value more than there are fields.
    const std::vector<std::vector<FieldValue>> refused = {{"5", true, "x"},
                                                          {int32_t{5}, int32_t{1}, "x"},
                                                          {int32_t{5}, true, false},
                                                          {true, true, "x"},
                                                          {int32_t{5}, true, "x", "extra"}};
    for (const auto& values : refused) {
        EXPECT_FALSE(AddRecord(values));
        // Each refused call leaves a negative error code. The count and the stored text show that
        // nothing was written.
        EXPECT_LT(StoreError(), 0);
        EXPECT_FALSE(ModifyRecord(values));
        EXPECT_LT(StoreError(), 0);
    }
    EXPECT_EQ(RecordCount(), 1);
    EXPECT_EQ(ReadText(3), "keep");

    // Field 1 is given no value and field 3 is missing, so they store 0 and an empty string.
    ASSERT_TRUE(AddRecord({{}, true}));
    EXPECT_EQ(ReadField(1), FieldValue{int32_t{0}});
    EXPECT_EQ(ReadField(3), FieldValue{std::string()});

    // Reading an int field as text, or a bool field as an int, returns the empty or zero value
    // with kStoreWrongKind.
    EXPECT_EQ(ReadText(1), "");
    EXPECT_EQ(StoreError(), kStoreWrongKind);
    EXPECT_EQ(ReadInt(2), 0);
    EXPECT_EQ(StoreError(), kStoreWrongKind);
    EXPECT_TRUE(ReadBool(2));
    EXPECT_EQ(StoreError(), kStoreOk);
    // Field numbers start at 1. 0, -1 and 4, one past the three fields, fail with kStoreBadField.
    for (const int bad : {0, -1, 4}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ReadField(bad)));
        EXPECT_EQ(StoreError(), kStoreBadField);
    }
}

TEST_F(TableStoreTest, MovingBetweenRecords) {
    const std::string path = MakeTable("n.zqx", {{"n", FieldType::Int, 20}}, {});
    ASSERT_TRUE(OpenTable(path));
    constexpr int kRecords = 300;  // several index strides
    for (int32_t i = 1; i <= kRecords; ++i) ASSERT_TRUE(AddRecord({i}));
    CloseTable(path);
    ASSERT_TRUE(OpenTable(path));

    // Each jump, forward or back, must land on the record whose stored number equals its position.
    for (const int n : {300, 1, 129, 128, 64, 65, 250, 2, 300, 299}) {
        ASSERT_TRUE(GoToRecord(n));
        EXPECT_EQ(ReadInt(1), n);
    }
    ASSERT_TRUE(GoToRecord(100));
    // A target outside 1 to 300 fails with kStoreNoRecord and leaves record 100 current.
    for (const int outside : {0, -1, kRecords + 1}) {
        EXPECT_FALSE(GoToRecord(outside));
        EXPECT_EQ(StoreError(), kStoreNoRecord);
        EXPECT_EQ(CurrentRecordNumber(), 100);
    }
    const struct {
        int skip;
        bool moved;
        int landed;
    } skips[] = {{1, true, 101},   {-1, true, 100}, {0, true, 100},    {-99, true, 1},   {-1, false, 1},
                 {299, true, 300}, {1, false, 300}, {-150, true, 150}, {151, false, 150}};
    // Each skip starts where the previous one landed. A skip that would leave 1 to 300 returns
    // false and does not move, as +151 from 150 would reach 301. A skip of 0 counts as a move.
    for (const auto& s : skips) {
        EXPECT_EQ(SkipRecords(s.skip), s.moved) << s.skip;
        EXPECT_EQ(CurrentRecordNumber(), s.landed) << s.skip;
        EXPECT_EQ(ReadInt(1), s.landed) << s.skip;
    }
}

TEST_F(TableStoreTest, InvalidFieldListsAreRefused) {
    // One field more than the 256 that the last check accepts.
    const std::vector<FieldSpec> tooMany(257, FieldSpec{});
    const struct {
        const char* what;
        std::vector<FieldSpec> fields;
    } cases[] = {
        {"no fields", {}},
        {"257 fields", tooMany},
        {"unknown type", {{"x", static_cast<FieldType>(0), 20}}},
        {"negative width", {{"x", FieldType::Text, -1}}},
        {"huge width", {{"x", FieldType::Text, 65537}}},
        {"long name", {{std::string(257, 'n'), FieldType::Text, 20}}},
    };
    for (const auto& c : cases) {
        const std::string path = folder_.File("bad.zqx");
        // Each bad list is refused with kStoreBadArgument and creates no file.
        EXPECT_FALSE(CreateTable(path, c.fields)) << c.what;
        EXPECT_EQ(StoreError(), kStoreBadArgument) << c.what;
        EXPECT_FALSE(store_test::FileExists(path)) << c.what;
    }
    // The largest accepted values, taken together: 256 fields with 256-byte names and width 65536.
    EXPECT_TRUE(CreateTable(folder_.File("max.zqx"),
                            std::vector<FieldSpec>(256, {std::string(256, 'n'), FieldType::Text, 65536})));
}

TEST_F(TableStoreTest, CreateTableRefusesAnOpenTableAndReplacesAClosedOne) {
    const std::string path = MakeLog("log.edb", 3);
    ASSERT_TRUE(OpenTable(path));
    // CreateTable on a path that is open fails with kStoreAlreadyOpen and leaves the open table as
    // it was.
    EXPECT_FALSE(CreateTable(path, LogFields()));
    EXPECT_EQ(StoreError(), kStoreAlreadyOpen);
    EXPECT_EQ(RecordCount(), 3);
    CloseTable(path);
    // Once the table is closed, CreateTable replaces the file with an empty table.
    ASSERT_TRUE(CreateTable(path, LogFields()));
    ASSERT_TRUE(OpenTable(path));
    EXPECT_EQ(RecordCount(), 0);
}

TEST_F(TableStoreTest, RecordOperationsActOnTheCurrentTableOnly) {
    const std::string a = MakeLog("a.edb", 1);
    const std::string b = MakeLog("b.edb", 1);
    ASSERT_TRUE(OpenTable(a));
    ASSERT_TRUE(OpenTable(b));
    // The add goes to b, the table opened last, and makes b's new record current.
    ASSERT_TRUE(AddRecord({"b2", "", ""}));
    ASSERT_TRUE(SelectTable(a));
    EXPECT_EQ(RecordCount(), 1);
    ASSERT_TRUE(ClearTable());
    ASSERT_TRUE(SelectTable(b));
    // Clearing table a left b with both records and its current record at 2.
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_EQ(CurrentRecordNumber(), 2);
}

}  // namespace
