// One open record table: its file handle, layout, last commit and current record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/file_io.h"
#include "store/table_format.h"

namespace store {

// Serves the small reads of a walk from one larger read, bounded by the committed end.
class BlockReader {
public:
    void Reset() { bytes_ = 0; }
    [[nodiscard]] bool Read(const File& file, uint64_t offset, size_t size, uint64_t limit, uint8_t* out);

private:
    static constexpr size_t kBlockBytes = 64 * 1024;
    std::vector<uint8_t> block_;
    uint64_t start_ = 0;
    size_t bytes_ = 0;
};

// Where the damaged original of a table is kept before the table is repaired or replaced; an
// older copy there is replaced, so the name stays predictable for whoever looks for it.
std::string DamagedCopyPath(const std::string& path);

// Every member that can fail returns a StoreError code.
//
// A damaged table (its tail cut off, or a record that does not read back) still opens and serves
// the whole records it has; the first change rewrites it with those records only, after copying
// the damaged file to DamagedCopyPath().
class Table {
public:
    [[nodiscard]] int Open(const std::string& fullPath, const std::string& password);
    const std::string& Path() const { return path_; }
    uint32_t Count() const { return commit_.count; }
    // 0 when the table has no records.
    uint32_t Position() const { return position_; }
    const std::vector<FieldSpec>& Fields() const { return header_.fields; }

    void GoToFirst();
    [[nodiscard]] int GoTo(int64_t number);
    [[nodiscard]] int Read(int fieldNumber, FieldValue& out);
    [[nodiscard]] int Append(const std::vector<FieldValue>& values);
    [[nodiscard]] int MarkDeleted();

    // Whole-table rewrites through a temporary file and an atomic replace (table_rewrite.cpp).
    [[nodiscard]] int Modify(const std::vector<FieldValue>& values);
    [[nodiscard]] int Purge();
    [[nodiscard]] int Clear();
    [[nodiscard]] int SetPassword(const std::string& password);

private:
    struct RewritePlan {
        bool dropDeleted = false;
        bool dropAll = false;
        uint32_t replaceNumber = 0;  // 0: none
        const std::vector<uint8_t>* replacement = nullptr;
        // A record whose number in the new file the caller needs (0: none).
        uint32_t follow = 0;
    };

    struct CopyResult {
        uint64_t end = 0;
        uint32_t count = 0;
        uint32_t followed = 0;  // new number of plan.follow; 0 when it was dropped
        bool skippedDamage = false;
    };

    enum class Frame {
        Whole,       // reads back
        Damaged,     // does not read back, but its length is plausible: the next record follows it
        Lost,        // its length is implausible or runs past the limit: nothing after it is found
        ReadFailed,  // the file did not give the bytes: an I/O error, not damage
    };

    [[nodiscard]] int Load();
    [[nodiscard]] int Salvage(const Commit& newest, uint64_t fileSize, Commit& out);
    // Reads the record at `offset` into `record` as far as the state allows.
    [[nodiscard]] Frame ReadFrame(uint64_t offset, uint64_t limit, std::vector<uint8_t>& record);
    [[nodiscard]] bool ReadCommitted(uint64_t offset, size_t size, uint8_t* out);
    [[nodiscard]] bool ReadHead(uint64_t offset, RecordHead& head);
    // Where the record after the one at `offset` starts, also past a damaged one.
    [[nodiscard]] bool StepOver(uint64_t offset, uint64_t& next);
    [[nodiscard]] int LoadCurrent();
    void NoteCheckpoint(uint32_t number, uint64_t offset);
    void ForgetPositions();

    [[nodiscard]] int Rewrite(const TableHeader& header, const RewritePlan& plan, uint32_t* followed = nullptr);
    [[nodiscard]] int CopyRecords(File& target, const RewritePlan& plan, CopyResult& result);
    [[nodiscard]] int KeepDamagedCopy();
    // Rewrites a table known to be damaged before a change. The current record stays current when
    // it was whole; `currentKept` says whether it was.
    [[nodiscard]] int Repair(bool* currentKept = nullptr);
    // After a rewrite: the followed record is current, or failing that (0) the record with the
    // number that was current before, within the new count.
    [[nodiscard]] int Resettle(uint32_t followed, uint32_t before);
    [[nodiscard]] int Reload();

    // Offsets of records 1, 1 + K, 1 + 2K, ...: random access without an offset per record.
    static constexpr uint32_t kCheckpointStride = 64;

    std::string path_;
    File file_;
    bool writable_ = false;
    // Found damaged, at the open or by a read since: the next change repairs the file first.
    bool damaged_ = false;
    TableHeader header_;
    TableLayout layout_;
    Commit commit_;
    uint32_t position_ = 0;
    uint64_t positionOffset_ = 0;
    std::vector<uint64_t> checkpoints_;
    BlockReader reader_;
    // The current record, decoded once for all its ReadField calls.
    uint64_t cachedOffset_ = 0;
    std::vector<uint8_t> cachedPayload_;
    std::vector<uint32_t> cachedStarts_;
    std::vector<uint32_t> scratchStarts_;
};

[[nodiscard]] int CreateTableFile(const std::string& fullPath, const std::vector<FieldSpec>& fields);

}  // namespace store
