#include "store/table_tail.h"

#include <algorithm>

#include "store/file_io.h"
#include "store/store_errors.h"
#include "store/table_format.h"

namespace store {
namespace {

struct OpenedTail {
    File file;
    TableHeader header;
    TableLayout layout;
    Commit commit;
    uint64_t fileSize = 0;
};

int OpenTail(const std::string& path, OpenedTail& out) {
    if (!out.file.OpenExisting(path, FileAccess::ReadOnly) || !out.file.Size(out.fileSize)) return kStoreCannotOpen;
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(out.fileSize, 4096)));
    if (!out.file.ReadAt(0, head.data(), head.size())) return kStoreDamaged;
    const uint64_t headerBytes = PeekHeaderBytes(head.data(), head.size());
    if (headerBytes == 0 || headerBytes + 2 * kSlotBytes > out.fileSize) return kStoreDamaged;
    head.resize(static_cast<size_t>(headerBytes + 2 * kSlotBytes));
    if (!out.file.ReadAt(0, head.data(), head.size())) return kStoreDamaged;
    if (!DecodeHeader(head.data(), static_cast<size_t>(headerBytes), out.header)) return kStoreDamaged;
    if (out.header.hasPassword) return kStoreWrongPassword;
    out.layout = LayoutOf(out.header.fields);
    if (!ChooseCommit(head.data() + headerBytes, out.layout, out.commit)) return kStoreDamaged;
    return kStoreOk;
}

// A whole record's bytes decoded: false when it does not read back whole.
bool DecodeRecord(const OpenedTail& table, const uint8_t* record, size_t size, std::vector<FieldValue>& values) {
    RecordHead head;
    if (size < kRecordHeadBytes || !DecodeRecordHead(record, table.layout, head) ||
        head.payloadBytes != size - kRecordHeadBytes) {
        return false;
    }
    const uint8_t* payload = record + kRecordHeadBytes;
    std::vector<uint32_t> starts;
    if (!PayloadIntact(head, payload) || !IndexPayload(table.header.fields, payload, head.payloadBytes, starts)) {
        return false;
    }
    values.clear();
    for (size_t f = 0; f < table.header.fields.size(); ++f) {
        values.push_back(DecodeValue(table.header.fields[f].type, payload + starts[f]));
    }
    return true;
}

// The bytes before `end`, read from the file in large blocks as the reading moves backwards.
class BackwardReader {
public:
    explicit BackwardReader(const OpenedTail& table) : table_(table) {}
    // A pointer to the bytes [from, end), or nullptr when the file does not give them.
    const uint8_t* Bytes(uint64_t from, uint64_t end) {
        if (from < start_ || end > start_ + block_.size()) {
            const uint64_t first =
                std::min(from, std::max(table_.layout.dataStart, end > kBlockBytes ? end - kBlockBytes : 0));
            block_.resize(static_cast<size_t>(end - first));
            if (!table_.file.ReadAt(first, block_.data(), block_.size())) {
                block_.clear();
                return nullptr;
            }
            start_ = first;
        }
        return block_.data() + (from - start_);
    }

private:
    static constexpr uint64_t kBlockBytes = 64 * 1024;
    const OpenedTail& table_;
    std::vector<uint8_t> block_;
    uint64_t start_ = 0;
};

// Finds the record that ends at `end` among the bytes before it: the nearest start whose head
// announces exactly that length and whose checksum holds. Texts are written from C strings, so a
// text cannot hold a forged head (its length has zero bytes) that would end at the same place.
bool FindRecordBefore(const OpenedTail& table, BackwardReader& reader, uint64_t end, uint64_t& start,
                      std::vector<FieldValue>& values) {
    const uint64_t longest = kRecordHeadBytes + table.layout.maxPayload;
    const uint64_t shortest = kRecordHeadBytes + table.layout.minPayload;
    if (end < table.layout.dataStart || end - table.layout.dataStart < shortest) return false;
    const uint64_t from = std::max(table.layout.dataStart, end > longest ? end - longest : 0);
    const uint8_t* window = reader.Bytes(from, end);
    if (!window) return false;
    for (uint64_t offset = end - shortest + 1; offset-- > from;) {
        const uint8_t* at = window + (offset - from);
        const uint32_t length = uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
        if (length != end - offset - kRecordHeadBytes) continue;
        if (DecodeRecord(table, at, static_cast<size_t>(end - offset), values)) {
            start = offset;
            return true;
        }
    }
    return false;
}

// Where records 1 to `count` start in [dataStart, end), walked forwards as the store walks: past a
// damaged record whose length can be, up to a length that cannot.
std::vector<uint64_t> RecordStarts(const OpenedTail& table, uint64_t end, uint32_t count) {
    std::vector<uint64_t> starts;
    uint64_t offset = table.layout.dataStart;
    uint8_t bytes[kRecordHeadBytes];
    while (starts.size() < count && end - offset >= kRecordHeadBytes &&
           table.file.ReadAt(offset, bytes, sizeof bytes)) {
        RecordHead head;
        (void)DecodeRecordHead(bytes, table.layout, head);
        if (!PayloadLengthFits(head.payloadBytes, table.layout) ||
            end - offset - kRecordHeadBytes < head.payloadBytes) {
            break;
        }
        starts.push_back(offset);
        offset += kRecordHeadBytes + head.payloadBytes;
    }
    return starts;
}

// Records 1 to `count` lying before `end`, newest first, for a file that cannot be read backwards.
int VisitWalkedForwards(const OpenedTail& table, uint64_t end, uint32_t count,
                        const std::function<bool(const TailRecord&)>& visit) {
    const std::vector<uint64_t> starts = RecordStarts(table, end, count);
    std::vector<uint8_t> record;
    TailRecord tail;
    for (size_t i = starts.size(); i-- > 0;) {
        uint8_t bytes[kRecordHeadBytes];
        if (!table.file.ReadAt(starts[i], bytes, sizeof bytes)) return kStoreIoError;
        RecordHead head;
        (void)DecodeRecordHead(bytes, table.layout, head);
        record.resize(kRecordHeadBytes + head.payloadBytes);
        if (!table.file.ReadAt(starts[i], record.data(), record.size())) return kStoreIoError;
        if (!DecodeRecord(table, record.data(), record.size(), tail.values)) continue;
        tail.number = static_cast<int>(i + 1);
        if (!visit(tail)) return kStoreOk;
    }
    return kStoreOk;
}

}  // namespace
}  // namespace store

int ReadRecordsFromEnd(const std::string& path, const std::function<bool(const TailRecord&)>& visit) {
    using namespace store;
    OpenedTail table;
    if (const int status = OpenTail(path, table); status != kStoreOk) return status;
    // A committed end past the end of the file: the file lost its tail, and only a walk from the
    // start finds where its whole records stop.
    if (table.commit.end > table.fileSize) {
        return VisitWalkedForwards(table, table.fileSize, table.commit.count, visit);
    }
    BackwardReader reader(table);
    TailRecord tail;
    uint64_t end = table.commit.end;
    for (uint32_t number = table.commit.count; number > 0; --number) {
        uint64_t start = 0;
        if (!FindRecordBefore(table, reader, end, start, tail.values)) {
            // A damaged record: the ones before it are found from the start.
            return VisitWalkedForwards(table, end, number, visit);
        }
        tail.number = static_cast<int>(number);
        if (!visit(tail)) return kStoreOk;
        end = start;
    }
    return kStoreOk;
}
