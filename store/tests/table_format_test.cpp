// The file format under damage, torn writes and foreign input, plus its checksums and text helpers.
#include "store/table_format.h"

#include <gtest/gtest.h>

#include <functional>

#include "store/crc32.h"
#include "store/gbk_text.h"
#include "store/sha256.h"
#include "store/store_errors.h"
#include "store/table_store.h"
#include "store/tests/store_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;
using store_test::ReadBytes;
using store_test::WriteBytes;

// Reads a little-endian 32-bit value starting at `at`, and the caller keeps at+3 inside the
// buffer. For example, the bytes 0x10 0x00 0x00 0x00 give 16.
uint32_t GetU32(const Bytes& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// Writes the low byte first, so GetU32 at the same offset reads back v.
void SetU32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Little-endian across all eight bytes: the low half goes at `at` and the high half at at+4.
void SetU64(Bytes& b, size_t at, uint64_t v) {
    SetU32(b, at, static_cast<uint32_t>(v));
    SetU32(b, at + 4, static_cast<uint32_t>(v >> 32));
}

// The header length is stored at offset 12. SlotAt and DataStart both build on it, so overwriting
// it moves every other offset these helpers return.
size_t HeaderBytes(const Bytes& b) { return GetU32(b, 12); }
// The two commit slots follow the header back to back, with slot 0 first.
size_t SlotAt(const Bytes& b, int slot) { return HeaderBytes(b) + slot * store::kSlotBytes; }
// Records start right after slot 1. With a header of H bytes, slot 0 is at H, slot 1 at
// H+kSlotBytes and the data at H+2*kSlotBytes.
size_t DataStart(const Bytes& b) { return HeaderBytes(b) + 2 * store::kSlotBytes; }

// Recomputes a checksum, so that a test reaches the check behind it.
void ResealHeader(Bytes& b, size_t headerBytes) { SetU32(b, headerBytes - 4, store::Crc32(b.data(), headerBytes - 4)); }

// A slot's last four bytes hold the CRC of its first kSlotBytes-4 bytes. This recomputes that CRC
// after a test has edited the slot.
void ResealSlot(Bytes& b, int slot) {
    const size_t at = SlotAt(b, slot);
    SetU32(b, at + store::kSlotBytes - 4, store::Crc32(b.data() + at, store::kSlotBytes - 4));
}

using Mutation = std::function<void(Bytes&)>;

// Changes a header value and fixes the header CRC, so that the check behind the CRC is reached.
Mutation ResealedHeader(size_t at, uint32_t value) {
    // Captures by copy, so each mutation can be kept in a table and run later on a fresh copy of
    // the file.
    return [=](Bytes& b) {
        SetU32(b, at, value);
        // Resealing has to follow the write, or the CRC would still match the old value and the
        // change would look like plain damage.
        ResealHeader(b, HeaderBytes(b));
    };
}

// Changes a value in both commit slots and fixes their CRCs.
template <typename T>
Mutation ResealedSlots(size_t at, T value) {
    // Both slots get the same change. Otherwise the reader could fall back to the untouched slot
    // and never meet the changed value.
    return [=](Bytes& b) {
        for (int s = 0; s < 2; ++s) {
            // The width follows T: a uint64_t is written as eight bytes and anything else as four.
            if constexpr (sizeof(T) == 8) {
                SetU64(b, SlotAt(b, s) + at, value);
            } else {
                SetU32(b, SlotAt(b, s) + at, value);
            }
            ResealSlot(b, s);
        }
    };
}

// Where each record of an intact file ends.
std::vector<size_t> FrameEnds(const Bytes& b) {
    std::vector<size_t> ends;
    // Each record starts with a kRecordHeadBytes head whose first u32 is the payload length. The
    // walk stops once fewer than a head's bytes remain.
    for (size_t at = DataStart(b); b.size() - at >= store::kRecordHeadBytes;) {
        // Skips the head and the payload. A payload length of 40 moves `at` by
        // kRecordHeadBytes+40.
        at += store::kRecordHeadBytes + GetU32(b, at);
        // A record that runs past the end of the buffer is not whole, so it ends the walk without
        // being counted.
        if (at > b.size()) break;
        ends.push_back(at);
    }
    return ends;
}

// The slot with the larger u32 at offset 4 counts as the newest. On a tie, slot 1 is returned.
int NewestSlot(const Bytes& b) { return GetU32(b, SlotAt(b, 0) + 4) > GetU32(b, SlotAt(b, 1) + 4) ? 0 : 1; }

class TableFormatTest : public ::testing::Test {
protected:
    // The store keeps tables open between calls. A table left open by an earlier test would make a
    // later OpenTable of the same path fail.
    void SetUp() override { CloseAllTables(); }
    void TearDown() override { CloseAllTables(); }

    // A closed log table with `records` records; returns its bytes.
    Bytes MakeLog(int records) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(CreateTable(path_, store_test::LogFields()));
        EXPECT_TRUE(OpenTable(path_));
        for (int i = 1; i <= records; ++i) EXPECT_TRUE(AddRecord({store_test::Numbered("r", i), "x", "y"}));
        // Closing before reading means the bytes returned are exactly what a later OpenTable sees.
        CloseTable(path_);
        return ReadBytes(path_);
    }

    // The file beside the table where the store keeps a damaged file aside.
    std::string BadPath() const { return path_ + ".bad"; }

    // Walks by the current-record cursor and reads field 1 of each record. RecordCount bounds the
    // loop, so the skip that fails past the last record is ignored. The walk leaves the last
    // record current.
    std::vector<std::string> Walk() {
        std::vector<std::string> seen;
        GoToFirstRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            seen.push_back(ReadText(1));
            (void)SkipRecords(1);
        }
        return seen;
    }

    // folder_ is declared before path_, so it is built first; path_'s initializer depends on it.
    store_test::TempFolder folder_;
    std::string path_ = folder_.File("log.edb");
};

// Four inputs, from empty to a million bytes, cover padding inside one block as well as many
// blocks fed in a single Update.
TEST(Sha256Test, KnownDigests) {
    const struct {
        std::string input;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        store::Sha256 h;
        h.Update(c.input.data(), c.input.size());
        const store::Sha256Digest d = h.Finish();
        std::string hex;
        // Writes each byte as two lowercase hex digits, high nibble first, to match the expected
        // text.
        for (const uint8_t byte : d) {
            hex += "0123456789abcdef"[byte >> 4];
            hex += "0123456789abcdef"[byte & 15];
        }
        EXPECT_EQ(hex, c.hex) << c.input.size() << " bytes";
    }
}

TEST(Crc32Test, CheckValueAndPiecewiseUpdate) {
    const std::string text = "123456789";
    // The value expected for the nine ASCII digits is the widely used CRC-32 check value.
    EXPECT_EQ(store::Crc32(text.data(), text.size()), 0xCBF43926u);
    const uint32_t head = store::Crc32(text.data(), 4);
    // Splits the input 4+5 and continues from the first part's result. The result must equal the
    // one-shot value, so Crc32Update takes the running value Crc32 returned.
    EXPECT_EQ(store::Crc32Update(head, text.data() + 4, 5), 0xCBF43926u);
}

// Each case keeps the longest prefix of at most `max` bytes that does not end inside a two-byte
// character. With "a\xb5\xaf" and max 2 only "a" is kept, because the second byte would be half a
// pair.
TEST(GbkTextTest, CutNeverSplitsACharacter) {
    const struct {
        std::string text;
        size_t max;
        std::string cut;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"a\xb5\xaf", 2, "a"},
        {"\xb5\xaf\xb4\xb0", 3, "\xb5\xaf"},
        {"\xb5\xaf", 1, ""},
        {"", 0, ""},
        {"a\x81\x41\x62", 3, "a\x81\x41"},
    };
    // The last case shows that 0x41 after the lead byte 0x81 belongs to the pair, so max 3 keeps
    // "a\x81\x41" whole.
    for (const auto& c : cases) EXPECT_EQ(store::CutGbkText(c.text, c.max), c.cut) << c.text;
}

TEST(GbkTextTest, FoldsOnlyAsciiLettersOutsideDoubleByteCharacters) {
    EXPECT_EQ(store::FoldAsciiCaseGbk("C:\\Config\\A.ZQX"), "c:\\config\\a.zqx");
    // The 0x41 here is the second byte of a pair and stays as it is, while X and Y outside the
    // pair are folded.
    EXPECT_EQ(store::FoldAsciiCaseGbk("X\x81\x41Y"), "x\x81\x41y");
    // 0x5a follows the lead byte 0xb5, so it is not treated as an ASCII letter and is not folded.
    EXPECT_EQ(store::FoldAsciiCaseGbk("\xb5\x5a"), "\xb5\x5a");
}

// Each case damages a copy of a good two-record log in one way. The file must fail to open with
// kStoreDamaged, and it must also fail when the password is given.
TEST_F(TableFormatTest, DamagedOrForeignFilesDoNotOpen) {
    const Bytes good = MakeLog(2);
    const size_t h = HeaderBytes(good);
    // Cases built with ResealedHeader or ResealedSlots keep their CRCs valid, so the value check
    // itself must refuse the file. The other cases rely on the size, magic or CRC checks.
    const std::vector<std::pair<const char*, Mutation>> damage = {
        {"zero bytes", [](Bytes& b) { b.clear(); }},
        {"magic only", [](Bytes& b) { b.resize(8); }},
        {"half a header", [&](Bytes& b) { b.resize(h / 2); }},
        {"header without slots", [&](Bytes& b) { b.resize(h); }},
        {"one slot", [&](Bytes& b) { b.resize(h + store::kSlotBytes); }},
        {"wrong magic", [](Bytes& b) { b[0] = 'Q'; }},
        {"header checksum", [](Bytes& b) { b[30] ^= 1; }},
        {"header size absurd", [](Bytes& b) { SetU32(b, 12, 0xFFFFFFF0u); }},
        {"header size too small", [&](Bytes& b) { SetU32(b, 12, static_cast<uint32_t>(h - 10)); }},
        {"wrong version", ResealedHeader(8, 2)},
        {"no fields", ResealedHeader(16, 0)},
        {"a million fields", ResealedHeader(16, 1000000)},
        {"more fields than the header holds", ResealedHeader(16, 4)},
        {"unknown flags", ResealedHeader(20, 6)},
        {"unknown field type", ResealedHeader(72, 5)},
        {"negative width", ResealedHeader(76, 0xFFFFFFFFu)},
        {"width absurd", ResealedHeader(76, 1u << 30)},
        {"name length absurd", ResealedHeader(80, 0xFFFF)},
        {"both slots broken", [](Bytes& b) { b[SlotAt(b, 0) + 8] ^= 1, b[SlotAt(b, 1) + 8] ^= 1; }},
        {"committed end past the file", ResealedSlots(12, uint64_t{1} << 40)},
        {"committed end inside the header", ResealedSlots(12, uint64_t{10})},
        {"record count absurd", ResealedSlots(20, 0xFFFFFFFFu)},
        {"slots on the wrong sides",
         [](Bytes& b) {
             // Swaps the whole of slot 0 with slot 1. Each slot keeps its own valid CRC, so only
             // the slot's position can give it away.
             std::swap_ranges(b.begin() + static_cast<std::ptrdiff_t>(SlotAt(b, 0)),
                              b.begin() + static_cast<std::ptrdiff_t>(SlotAt(b, 1)),
                              b.begin() + static_cast<std::ptrdiff_t>(SlotAt(b, 1)));
         }},
        {"random bytes",
         [](Bytes& b) {
             // A fixed seed makes the bytes the same on every run. The file keeps its length, but
             // nothing in it is valid.
             uint32_t x = 12345;
             for (uint8_t& byte : b) byte = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
         }},
        {"all 0xFF", [](Bytes& b) { b.assign(4096, 0xFF); }},
    };
    const std::string damaged = folder_.File("damaged.zqx");
    for (const auto& [what, mutate] : damage) {
        Bytes bytes = good;
        mutate(bytes);
        // One path serves every case, and WriteBytes replaces its content each round.
        ASSERT_TRUE(WriteBytes(damaged, bytes));
        EXPECT_FALSE(OpenTable(damaged)) << what;
        EXPECT_EQ(StoreError(), kStoreDamaged) << what;
        EXPECT_FALSE(OpenTable(damaged, kTablePassword)) << what;
    }
}

// OpenTable reads the header and the slots only, so a damaged record shows when it is read. The
// next rewrite keeps the damaged file aside and drops the record, and with it everything after a
// record whose length cannot be trusted.
TEST_F(TableFormatTest, DamagedRecordFailsWhenReadNotWhenOpened) {
    // `first` is where record 1's head starts. The cases damage only that record, at offsets
    // inside its head or payload.
    const Bytes good = MakeLog(3);
    const size_t first = DataStart(good);
    const struct {
        const char* what;
        Mutation mutate;
        std::vector<std::string> kept;
    } cases[] = {
        {"payload byte", [&](Bytes& b) { b[first + store::kRecordHeadBytes + 5] ^= 0x20; }, {"r2", "r3"}},
        {"checksum", [&](Bytes& b) { b[first + 4] ^= 1; }, {"r2", "r3"}},
        {"deleted flag neither 0 nor 1", [&](Bytes& b) { b[first + store::kDeletedFlagOffset] = 7; }, {"r2", "r3"}},
        {"length absurd", [&](Bytes& b) { SetU32(b, first, 0xFFFFFFF0u); }, {}},
    };
    for (const auto& c : cases) {
        Bytes bytes = good;
        c.mutate(bytes);
        ASSERT_TRUE(WriteBytes(path_, bytes));
        // Removes the .bad file left by the previous round. Each round checks that the file
        // appears only after the rewrite.
        store_test::RemoveFile(BadPath());
        ASSERT_TRUE(OpenTable(path_)) << c.what;
        // The count comes from the slots, so it stays 3 even though record 1 is damaged.
        EXPECT_EQ(RecordCount(), 3) << c.what;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ReadField(1))) << c.what;
        EXPECT_EQ(StoreError(), kStoreDamaged) << c.what;
        if (!c.kept.empty()) {
            // Record 3 can still be reached in the first three cases, because record 1's length
            // field is intact. With an absurd length nothing after record 1 can be located.
            ASSERT_TRUE(GoToRecord(3)) << c.what;
            EXPECT_EQ(ReadText(1), "r3") << c.what << ": the records after it still read";
        }
        EXPECT_FALSE(store_test::FileExists(BadPath())) << c.what << ": reading changes nothing";
        // The purge rewrites the file. It first keeps the damaged file aside, then drops record 1
        // and, for the absurd length, everything after it.
        EXPECT_TRUE(PurgeDeletedRecords()) << c.what;
        EXPECT_EQ(Walk(), c.kept) << c.what;
        CloseTable(path_);
        // The file kept aside is the damaged input byte for byte.
        EXPECT_EQ(ReadBytes(BadPath()), bytes) << c.what;
        // Reopening shows the rewrite was committed, not just held in memory.
        ASSERT_TRUE(OpenTable(path_)) << c.what;
        EXPECT_EQ(Walk(), c.kept) << c.what;
        CloseTable(path_);
    }
}

// What a crash leaves behind is no damage: nothing is kept aside and no record is lost.
TEST_F(TableFormatTest, CrashLeftoversAreNotTreatedAsDamage) {
    // `two` and `three` are the same log before and after one append, so their difference is
    // exactly what that append wrote.
    const Bytes two = MakeLog(2);
    ASSERT_TRUE(OpenTable(path_));
    ASSERT_TRUE(AddRecord({"r3", "x", "y"}));
    CloseTable(path_);
    const Bytes three = ReadBytes(path_);
    const struct {
        const char* what;
        Mutation mutate;
        std::vector<std::string> seen;
    } cases[] = {
        {"an append cut off before its commit",
         [&](Bytes& b) {
             // The third record half written over a table whose slots still say two.
             const Bytes slots(two.begin() + static_cast<std::ptrdiff_t>(SlotAt(two, 0)),
                               two.begin() + static_cast<std::ptrdiff_t>(DataStart(two)));
             // Putting the two-record slots back onto the three-record file makes the slots say
             // two records again.
             std::copy(slots.begin(), slots.end(), b.begin() + static_cast<std::ptrdiff_t>(SlotAt(b, 0)));
             // Cuts the file halfway through the third record's bytes, as a crash during the
             // append would.
             b.resize(two.size() + (three.size() - two.size()) / 2);
         },
         {"r1", "r2"}},
        {"a commit slot torn while it was written",
         [](Bytes& b) { b[SlotAt(b, NewestSlot(b)) + 15] ^= 0x55; },
         {"r1", "r2"}},
        {"bytes after the committed end", [](Bytes& b) { b.insert(b.end(), 100, 0xAB); }, {"r1", "r2", "r3"}},
    };
    for (const auto& c : cases) {
        Bytes bytes = three;
        // Every case starts from the intact three-record file.
        c.mutate(bytes);
        ASSERT_TRUE(WriteBytes(path_, bytes));
        store_test::RemoveFile(BadPath());
        ASSERT_TRUE(OpenTable(path_)) << c.what;
        EXPECT_EQ(Walk(), c.seen) << c.what;
        // An append and a modify must both work on top of the leftovers.
        ASSERT_TRUE(AddRecord({"new", "x", "y"})) << c.what;
        GoToFirstRecord();
        ASSERT_TRUE(ModifyRecord({"first"})) << c.what;
        CloseTable(path_);
        // No .bad file appears, so the store did not treat the leftovers as damage.
        EXPECT_FALSE(store_test::FileExists(BadPath())) << c.what;
        ASSERT_TRUE(OpenTable(path_)) << c.what;
        // The expected walk is the records seen, with record 1 renamed and "new" added at the end.
        std::vector<std::string> expected = c.seen;
        expected.front() = "first";
        expected.push_back("new");
        EXPECT_EQ(Walk(), expected) << c.what;
        CloseTable(path_);
    }
}

// A file that lost its tail (a copy cut short, a full disk): the records it still holds whole are
// read as before, and the first change writes them back with the change, after the damaged file
// was kept beside the table.
TEST_F(TableFormatTest, TableCutShortKeepsItsWholeRecordsAndTheFirstChangeRepairsIt) {
    using Names = std::vector<std::string>;
    // Two kinds of table, so the cuts hit files whose last write was either a rewrite or an
    // append.
    const struct {
        const char* what;
        std::string password;
        std::function<void()> protect;
        std::vector<FieldSpec> fields;
    } shapes[] = {
        // Rule tables are protected, so their last write was a rewrite with one commit slot.
        {"rule table", kTablePassword, [] { ASSERT_TRUE(SetTablePassword(kTablePassword)); }, store_test::RuleFields()},
        // Logs only grow by appends, which alternate between the two slots.
        {"log", "", [] {}, store_test::LogFields()},
    };
    // Each cut gets the good bytes and the end offsets of the ten records. e[3] is the end of
    // record 4, so "into record 5" cuts 20 bytes into record 5, and (e[8]+e[9])/2 falls inside
    // record 10.
    const struct {
        const char* what;
        std::function<size_t(const Bytes&, const std::vector<size_t>&)> size;
    } cuts[] = {
        {"one byte", [](const Bytes& b, const std::vector<size_t>&) { return b.size() - 1; }},
        {"seven bytes", [](const Bytes& b, const std::vector<size_t>&) { return b.size() - 7; }},
        {"half the last record", [](const Bytes&, const std::vector<size_t>& e) { return (e[8] + e[9]) / 2; }},
        {"the whole last record", [](const Bytes&, const std::vector<size_t>& e) { return e[8]; }},
        {"into record 5", [](const Bytes&, const std::vector<size_t>& e) { return e[3] + 20; }},
        {"every record", [](const Bytes& b, const std::vector<size_t>&) { return DataStart(b); }},
    };
    // A change marked needsRecord is skipped when no whole record survives the cut. `expected`
    // maps the surviving names to what the walk should show after the change. "delete" keeps the
    // name, because a deleted record still counts until it is purged.
    const struct {
        const char* what;
        bool needsRecord;
        std::function<bool()> apply;
        std::function<Names(Names)> expected;
        std::string newPassword;  // empty: the shape's
    } changes[] = {
        {"add", false, [] { return AddRecord({"new"}); },
         [](Names n) {
             n.push_back("new");
             return n;
         }},
        {"modify", true, [] { return GoToRecord(RecordCount()) && ModifyRecord({"changed"}); },
         [](Names n) {
             n.back() = "changed";
             return n;
         }},
        {"delete", true, [] { return GoToRecord(1) && DeleteRecord(); }, [](Names n) { return n; }},
        {"delete and purge", true, [] { return GoToRecord(1) && DeleteRecord() && PurgeDeletedRecords(); },
         [](Names n) {
             n.erase(n.begin());
             return n;
         }},
        {"clear", false, [] { return ClearTable(); }, [](Names) { return Names{}; }},
        {"password", false, [] { return SetTablePassword("other"); }, [](Names n) { return n; }, "other"},
    };
    for (const auto& shape : shapes) {
        // Closes whatever the previous shape's last step left open before the path is created
        // again.
        CloseAllTables();
        ASSERT_TRUE(CreateTable(path_, shape.fields));
        ASSERT_TRUE(OpenTable(path_));
        for (int i = 1; i <= 10; ++i) ASSERT_TRUE(AddRecord({store_test::Numbered("r", i)}));
        shape.protect();
        CloseTable(path_);
        const Bytes good = ReadBytes(path_);
        const std::vector<size_t> ends = FrameEnds(good);
        // Ten ends are required so that the cuts can index up to e[9].
        ASSERT_EQ(ends.size(), 10u);
        for (const auto& cut : cuts) {
            const Bytes damaged(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut.size(good, ends)));
            Names whole;
            // A record counts as whole only if its end lies within the cut file. "Half the last
            // record" keeps r1 to r9, and "every record" keeps none.
            for (size_t i = 0; i < ends.size() && ends[i] <= damaged.size(); ++i)
                whole.push_back(store_test::Numbered("r", static_cast<int>(i) + 1));
            for (const auto& change : changes) {
                if (change.needsRecord && whole.empty()) continue;
                SCOPED_TRACE(std::string(shape.what) + ", cut by " + cut.what + ", " + change.what);
                ASSERT_TRUE(WriteBytes(path_, damaged));
                store_test::RemoveFile(BadPath());
                // The cut does not reach the header, so a protected table still reports the wrong
                // password rather than damage.
                if (!shape.password.empty()) {
                    EXPECT_FALSE(OpenTable(path_));
                    EXPECT_EQ(StoreError(), kStoreWrongPassword);
                }
                ASSERT_TRUE(OpenTable(path_, shape.password));
                EXPECT_EQ(Walk(), whole);
                EXPECT_EQ(StoreError(), kStoreOk);
                EXPECT_FALSE(store_test::FileExists(BadPath())) << "reading changes nothing";
                // Opening and walking a cut file leave its bytes untouched.
                EXPECT_EQ(ReadBytes(path_), damaged);

                // The first change is what repairs the file. Afterwards BadPath holds the cut
                // bytes.
                ASSERT_TRUE(change.apply());
                const Names expected = change.expected(whole);
                EXPECT_EQ(Walk(), expected);
                EXPECT_EQ(ReadBytes(BadPath()), damaged);
                CloseTable(path_);

                // The table is reopened with the password the change set, if it set one, or with
                // the shape's own password.
                const std::string password = change.newPassword.empty() ? shape.password : change.newPassword;
                ASSERT_TRUE(OpenTable(path_, password));
                EXPECT_EQ(Walk(), expected);
                // The repaired table is whole: a further change keeps nothing aside again.
                ASSERT_TRUE(AddRecord({"later"}));
                CloseTable(path_);
                // BadPath still holds the first cut file. The later add found a whole table and
                // kept nothing aside.
                EXPECT_EQ(ReadBytes(BadPath()), damaged);
                EXPECT_FALSE(store_test::FileExists(path_ + ".tmp"));
                ASSERT_TRUE(OpenTable(path_, password));
                // Expects one record more than after the change: the "later" record.
                EXPECT_EQ(RecordCount(), static_cast<int>(expected.size()) + 1);
                CloseTable(path_);
            }
        }
    }
}

// `cut` is the intact two-record file plus half of the bytes the third append added. The slots
// still describe two records.
TEST_F(TableFormatTest, AppendCutOffHalfWayIsIgnored) {
    const Bytes two = MakeLog(2);
    ASSERT_TRUE(OpenTable(path_));
    ASSERT_TRUE(AddRecord({"r3", "x", "y"}));
    CloseTable(path_);
    const Bytes three = ReadBytes(path_);

    // The new record's bytes were half written, its commit slot not at all.
    Bytes cut = two;
    cut.insert(cut.end(), three.begin() + static_cast<std::ptrdiff_t>(two.size()),
               three.begin() + static_cast<std::ptrdiff_t>(two.size() + (three.size() - two.size()) / 2));
    ASSERT_TRUE(WriteBytes(path_, cut));
    ASSERT_TRUE(OpenTable(path_));
    // The half-written bytes past the committed end are ignored.
    EXPECT_EQ(Walk(), (std::vector<std::string>{"r1", "r2"}));
    // The new append lands over the leftover half record, and reopening reads it whole.
    ASSERT_TRUE(AddRecord({"again", "x", "y"}));
    CloseTable(path_);
    ASSERT_TRUE(OpenTable(path_));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"r1", "r2", "again"}));
}

TEST_F(TableFormatTest, TornCommitSlotFallsBackToTheOlderOne) {
    Bytes bytes = MakeLog(3);
    // Flipping a byte inside the newest slot breaks its CRC. The other slot, written by the
    // previous append, still describes two records.
    bytes[SlotAt(bytes, NewestSlot(bytes)) + 15] ^= 0x55;
    ASSERT_TRUE(WriteBytes(path_, bytes));
    ASSERT_TRUE(OpenTable(path_));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"r1", "r2"}));
    ASSERT_TRUE(AddRecord({"new", "x", "y"}));
    CloseTable(path_);
    ASSERT_TRUE(OpenTable(path_));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"r1", "r2", "new"}));
}

// Checks that an append keeps the header and all earlier record bytes, and that it rewrites
// exactly one slot.
TEST_F(TableFormatTest, AppendOnlyAddsBytesAndRewritesOneSlot) {
    const Bytes before = MakeLog(5);
    ASSERT_TRUE(OpenTable(path_));
    ASSERT_TRUE(AddRecord({"r6", "x", "y"}));
    CloseTable(path_);
    const Bytes after = ReadBytes(path_);

    ASSERT_GT(after.size(), before.size());
    const size_t h = HeaderBytes(before);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(h), after.begin()));
    EXPECT_TRUE(std::equal(before.begin() + static_cast<std::ptrdiff_t>(DataStart(before)), before.end(),
                           after.begin() + static_cast<std::ptrdiff_t>(DataStart(before))));
    // The slot that now holds the larger value is the one the append wrote.
    const int written = NewestSlot(after);
    const auto slot = [&](const Bytes& b, int s) {
        return Bytes(b.begin() + static_cast<std::ptrdiff_t>(SlotAt(b, s)),
                     b.begin() + static_cast<std::ptrdiff_t>(SlotAt(b, s) + store::kSlotBytes));
    };
    EXPECT_NE(slot(after, written), slot(before, written));
    // The other slot is unchanged. A write torn inside a slot can therefore only damage the slot
    // being written, and the older slot remains as a fallback.
    EXPECT_EQ(slot(after, 1 - written), slot(before, 1 - written));
}

}  // namespace
