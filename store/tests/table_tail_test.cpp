// Reading a table backwards from its end, whole and damaged.
#include "store/table_tail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "store/store_errors.h"
#include "store/tests/store_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;
using store_test::LogFields;
using store_test::Numbered;
using store_test::ReadBytes;
using store_test::TempFolder;
using store_test::WriteBytes;

// Texts of varied lengths, some with bytes that look like a record's length when read as one.
std::string TitleOf(int number) {
    // The title starts with the numbered mark and a semicolon, then takes (number * 37) % 300
    // copies of byte 0x80 + number % 100. For number 5 that is 185 bytes of 0x85, and since 5 % 5
    // == 0 the four extra bytes follow too.
    std::string title = Numbered("mark-", number) + ";";
    title.append(static_cast<size_t>((number * 37) % 300), static_cast<char>(0x80 + number % 100));
    if (number % 5 == 0) title += "\x18\x01\x02\x03";
    return title;
}

// What the visitor saw of one record: its number and its second value, the title.
struct Visited {
    int number;
    std::string title;
};

class TableTailTest : public ::testing::Test {
protected:
    void SetUp() override { CloseAllTables(); }
    void TearDown() override { CloseAllTables(); }

    // Creates the table with the log fields, opens it and appends records 1..records, each holding
    // its "t" id, its title and "class". It closes the table before returning, so the later reads
    // go through the file path alone.
    std::string MakeLog(int records, const std::string& name = "log.edb") {
        const std::string path = folder_.File(name);
        EXPECT_TRUE(CreateTable(path, LogFields()));
        EXPECT_TRUE(OpenTable(path));
        for (int i = 1; i <= records; ++i) EXPECT_TRUE(AddRecord({Numbered("t", i), TitleOf(i), "class"}));
        CloseTable(path);
        return path;
    }

    // Every record offered, or the first `limit` of them.
    std::vector<Visited> ReadBack(const std::string& path, int& status, size_t limit = SIZE_MAX) {
        std::vector<Visited> seen;
        // Every record must carry three values whose first matches its number. The visitor returns
        // false once `limit` records are kept, so a limit of 3 ends the walk after the third.
        status = ReadRecordsFromEnd(path, [&](const TailRecord& record) {
            EXPECT_EQ(record.values.size(), 3u);
            EXPECT_EQ(std::get<std::string>(record.values[0]), Numbered("t", record.number));
            seen.push_back({record.number, std::get<std::string>(record.values[1])});
            return seen.size() < limit;
        });
        return seen;
    }

    TempFolder folder_;
};

std::vector<int> Numbers(const std::vector<Visited>& seen) {
    std::vector<int> numbers;
    for (const Visited& v : seen) numbers.push_back(v.number);
    return numbers;
}

// Numbers from `from` down to `to`, leaving out `skipped`. Descending(40, 1, 17) gives 40..18 then
// 16..1, and the default 0 drops nothing while `to` is at least 1.
std::vector<int> Descending(int from, int to, int skipped = 0) {
    std::vector<int> numbers;
    for (int n = from; n >= to; --n) {
        if (n != skipped) numbers.push_back(n);
    }
    return numbers;
}

// Returns 0 both for no match and for a match at the first byte, so the damage cases rely on every
// mark being present.
size_t OffsetOf(const Bytes& bytes, const std::string& text) {
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return at == bytes.end() ? 0 : static_cast<size_t>(at - bytes.begin());
}

TEST_F(TableTailTest, OffersEveryRecordNewestFirstWithItsNumberAndValues) {
    // An empty table must visit nothing and still report kStoreOk.
    for (const int records : {0, 1, 2, 65, 300}) {
        SCOPED_TRACE(records);
        // -100 is neither kStoreOk nor an error code, so an unassigned status cannot pass.
        int status = -100;
        const auto seen = ReadBack(MakeLog(records), status);
        EXPECT_EQ(status, kStoreOk);
        EXPECT_EQ(Numbers(seen), Descending(records, 1));
        for (const Visited& v : seen) EXPECT_EQ(v.title, TitleOf(v.number));
    }
}

TEST_F(TableTailTest, StopsWhenTheVisitorSaysSo) {
    int status = -100;
    const auto seen = ReadBack(MakeLog(50), status, 3);
    EXPECT_EQ(status, kStoreOk);
    EXPECT_EQ(Numbers(seen), (std::vector<int>{50, 49, 48}));
}

TEST_F(TableTailTest, TablesThatDoNotOpenGiveTheirReason) {
    int status = 0;
    (void)ReadBack(folder_.File("missing.edb"), status);
    EXPECT_EQ(status, kStoreCannotOpen);

    const std::string foreign = folder_.File("foreign.edb");
    // 200 bytes that are no table at all are reported as damaged rather than unopenable.
    ASSERT_TRUE(WriteBytes(foreign, Bytes(200, 'x')));
    (void)ReadBack(foreign, status);
    EXPECT_EQ(status, kStoreDamaged);

    // After a password is set, reading without it offers no record and reports the wrong password.
    const std::string locked = MakeLog(3, "locked.edb");
    ASSERT_TRUE(OpenTable(locked));
    ASSERT_TRUE(SetTablePassword(kTablePassword));
    CloseTable(locked);
    EXPECT_EQ(Numbers(ReadBack(locked, status)), std::vector<int>{});
    EXPECT_EQ(status, kStoreWrongPassword);
}

// Each damage, and the records still offered.
struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::vector<int> offered;
};

TEST_F(TableTailTest, DamagedFilesOfferTheirWholeRecords) {
    const auto markOf = [](int n) { return Numbered("mark-", n) + ";"; };
    // Each case damages 40 records in memory. An offset of 2 past a mark lands on its third
    // character, and xor 0x20 flips that letter's case. A flipped record is left out while the
    // older ones are still offered, and a cut drops every record from the cut point on.
    const std::vector<DamageCase> cases = {
        {"bytes past the committed end", [](Bytes& b) { b.insert(b.end(), 700, '\x07'); }, Descending(40, 1)},
        {"the last record cut short", [](Bytes& b) { b.resize(b.size() - 5); }, Descending(39, 1)},
        {"the tail cut off from record 30 on", [&](Bytes& b) { b.resize(OffsetOf(b, markOf(30)) - 5); },
         Descending(29, 1)},
        {"a flipped byte in record 17", [&](Bytes& b) { b[OffsetOf(b, markOf(17)) + 2] ^= 0x20; },
         Descending(40, 1, 17)},
        {"a flipped byte in the newest record", [&](Bytes& b) { b[OffsetOf(b, markOf(40)) + 2] ^= 0x20; },
         Descending(39, 1)},
        {"a flipped byte in the oldest record", [&](Bytes& b) { b[OffsetOf(b, markOf(1)) + 2] ^= 0x20; },
         Descending(40, 2)},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, named after the case.
        const std::string path = MakeLog(40, std::string(c.name) + ".edb");
        Bytes bytes = ReadBytes(path);
        c.damage(bytes);
        ASSERT_TRUE(WriteBytes(path, bytes));
        int status = -100;
        const auto seen = ReadBack(path, status);
        EXPECT_EQ(status, kStoreOk);
        EXPECT_EQ(Numbers(seen), c.offered);
        for (const Visited& v : seen) EXPECT_EQ(v.title, TitleOf(v.number));
    }
}

// Record 6 is added while the store holds the table open, and the tail read must still see it
// first.
TEST_F(TableTailTest, ReadsATableTheStoreHoldsOpenWithItsNewestAppends) {
    const std::string path = MakeLog(5);
    ASSERT_TRUE(OpenTable(path));
    ASSERT_TRUE(AddRecord({Numbered("t", 6), TitleOf(6), "class"}));
    int status = -100;
    EXPECT_EQ(Numbers(ReadBack(path, status, 2)), (std::vector<int>{6, 5}));
    EXPECT_EQ(status, kStoreOk);
}

}  // namespace
