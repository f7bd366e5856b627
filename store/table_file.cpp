/*
 * Keeps one table open over a file made of a header, two alternating commit slots, then records.
 * Open loads the header and the newest slot, keeps what a cut-off tail still holds, and then
 * checks the password. Moves between records walk frames forward from a checkpoint every 64
 * records, with BlockReader batching the small reads. Read decodes the current record once into a
 * cache. Append writes the record before the slot that commits it. Any damage seen sets damaged_,
 * so the next change repairs the file first.
 */
#include "store/table_file.h"

#include <algorithm>
#include <limits>

#include "store/store_errors.h"

namespace store {

// A range that lies inside the buffered block is copied from it. The test uses subtractions so
// offset + size cannot overflow.
bool BlockReader::Read(const File& file, uint64_t offset, size_t size, uint64_t limit, uint8_t* out) {
    if (offset >= start_ && offset - start_ <= bytes_ && size <= bytes_ - (offset - start_)) {
        std::copy_n(block_.data() + (offset - start_), size, out);
        return true;
    }
    // Requests larger than half a block (32 KiB) go straight to the file.
    if (size > kBlockBytes / 2) return file.ReadAt(offset, out, size);
    if (offset > limit || limit - offset < size) return false;
    // Otherwise a fill of up to 64 KiB starts at `offset` and stops at `limit`. For example,
    // offset 100, limit 1000 and size 16 read 900 bytes. bytes_ is cleared first so a failed read
    // leaves no stale block.
    const auto fill = static_cast<size_t>(std::min<uint64_t>(kBlockBytes, limit - offset));
    if (block_.size() < fill) block_.resize(fill);
    bytes_ = 0;
    if (!file.ReadAt(offset, block_.data(), fill)) return false;
    start_ = offset;
    bytes_ = fill;
    std::copy_n(block_.data(), size, out);
    return true;
}

// Read-write is tried first, then read-only. The password is checked only once Load succeeds, so
// damage and a wrong password give different codes. Every failure closes the file.
int Table::Open(const std::string& fullPath, const std::string& password) {
    path_ = fullPath;
    writable_ = file_.OpenExisting(path_, FileAccess::ReadWrite);
    // A read-only file still serves the readers; changes to it then fail.
    if (!writable_ && !file_.OpenExisting(path_, FileAccess::ReadOnly)) return kStoreCannotOpen;
    int status = Load();
    if (status == kStoreOk && header_.hasPassword &&
        !DigestsEqual(PasswordDigest(header_.salt, password), header_.digest)) {
        status = kStoreWrongPassword;
    }
    if (status != kStoreOk) file_.Close();
    return status;
}

// Reads the first 4096 bytes, or the whole file when it is shorter, to learn the header length. It
// reads again when the header plus both slots is longer than that.
int Table::Load() {
    uint64_t fileSize = 0;
    if (!file_.Size(fileSize)) return kStoreCannotOpen;
    constexpr uint64_t kFirstRead = 4096;
    std::vector<uint8_t> head(static_cast<size_t>(std::min(fileSize, kFirstRead)));
    if (!file_.ReadAt(0, head.data(), head.size())) return kStoreDamaged;
    const uint64_t headerBytes = PeekHeaderBytes(head.data(), head.size());
    if (headerBytes == 0 || headerBytes + 2 * kSlotBytes > fileSize) return kStoreDamaged;
    const auto wanted = static_cast<size_t>(headerBytes + 2 * kSlotBytes);
    if (wanted > head.size()) {
        head.resize(wanted);
        if (!file_.ReadAt(0, head.data(), head.size())) return kStoreDamaged;
    }
    TableHeader header;
    if (!DecodeHeader(head.data(), static_cast<size_t>(headerBytes), header)) return kStoreDamaged;
    const TableLayout layout = LayoutOf(header.fields);
    Commit newest;
    if (!ChooseCommit(head.data() + headerBytes, layout, newest)) return kStoreDamaged;
    // Members change only after the header and a slot have decoded, so a damaged file changes
    // nothing before this point.
    header_ = std::move(header);
    layout_ = layout;
    ForgetPositions();
    // Records are written before the slot that commits them, so a committed end past the end of
    // the file means the file lost its tail later (a copy cut short, a full disk, a power cut).
    damaged_ = newest.end > fileSize;
    commit_ = newest;
    if (damaged_) {
        if (const int status = Salvage(newest, fileSize, commit_); status != kStoreOk) return status;
    }
    GoToFirst();
    return kStoreOk;
}

// Keeps the records of the commit that the file still holds, up to the last whole one; a damaged
// one before that stays counted and reads as damaged, like damage found by a read.
int Table::Salvage(const Commit& newest, uint64_t fileSize, Commit& out) {
    // `out` starts as an empty commit. Each whole record moves its end and count just past that
    // record, while a damaged one only advances the offset. Damaged records at the end therefore
    // drop out, while one followed by a whole record stays counted. For example, with count 5,
    // records 1–2 whole, 3 damaged, 4 whole and 5 cut off, the result is count 4.
    out = Commit{newest.sequence, layout_.dataStart, 0};
    std::vector<uint8_t> record;
    uint64_t offset = layout_.dataStart;
    for (uint32_t number = 1; number <= newest.count; ++number) {
        const Frame frame = ReadFrame(offset, fileSize, record);
        if (frame == Frame::ReadFailed) return kStoreCannotOpen;
        if (frame == Frame::Lost) break;
        offset += record.size();
        if (frame == Frame::Whole) out = Commit{newest.sequence, offset, number};
    }
    return kStoreOk;
}

Table::Frame Table::ReadFrame(uint64_t offset, uint64_t limit, std::vector<uint8_t>& record) {
    if (offset > limit || limit - offset < kRecordHeadBytes) return Frame::Lost;
    uint8_t bytes[kRecordHeadBytes];
    if (!reader_.Read(file_, offset, sizeof bytes, limit, bytes)) return Frame::ReadFailed;
    RecordHead head;
    const bool known = DecodeRecordHead(bytes, layout_, head);
    // The length is judged even when the head did not decode, so a Damaged frame still says where
    // the next record starts.
    if (!PayloadLengthFits(head.payloadBytes, layout_) || limit - offset - kRecordHeadBytes < head.payloadBytes) {
        return Frame::Lost;
    }
    record.resize(kRecordHeadBytes + head.payloadBytes);
    if (!reader_.Read(file_, offset, record.size(), limit, record.data())) return Frame::ReadFailed;
    const uint8_t* payload = record.data() + kRecordHeadBytes;
    const bool whole = known && PayloadIntact(head, payload) &&
                       IndexPayload(header_.fields, payload, head.payloadBytes, scratchStarts_);
    return whole ? Frame::Whole : Frame::Damaged;
}

void Table::ForgetPositions() {
    // Entry 0 is record 1 at dataStart. cachedOffset_ 0 stands for "nothing cached", since no
    // record starts at offset 0.
    checkpoints_.assign(1, layout_.dataStart);
    reader_.Reset();
    cachedOffset_ = 0;
}

bool Table::ReadCommitted(uint64_t offset, size_t size, uint8_t* out) {
    // Bytes past the committed end, such as an uncommitted tail, are never read.
    if (offset > commit_.end || size > commit_.end - offset) return false;
    return reader_.Read(file_, offset, size, commit_.end, out);
}

bool Table::ReadHead(uint64_t offset, RecordHead& head) {
    uint8_t bytes[kRecordHeadBytes];
    if (!ReadCommitted(offset, sizeof bytes, bytes)) return false;
    if (!DecodeRecordHead(bytes, layout_, head)) return false;
    return commit_.end - offset - kRecordHeadBytes >= head.payloadBytes;
}

bool Table::StepOver(uint64_t offset, uint64_t& next) {
    uint8_t bytes[kRecordHeadBytes];
    if (!ReadCommitted(offset, sizeof bytes, bytes)) return false;
    RecordHead head;
    (void)DecodeRecordHead(bytes, layout_, head);
    if (!PayloadLengthFits(head.payloadBytes, layout_) || commit_.end - offset - kRecordHeadBytes < head.payloadBytes) {
        return false;
    }
    next = offset + kRecordHeadBytes + head.payloadBytes;
    return true;
}

void Table::NoteCheckpoint(uint32_t number, uint64_t offset) {
    // Only the next checkpoint in order is added, which keeps the list gap-free. For example,
    // record 65 is added only when the list holds exactly one entry.
    if ((number - 1) % kCheckpointStride == 0 && checkpoints_.size() == (number - 1) / kCheckpointStride) {
        checkpoints_.push_back(offset);
    }
}

void Table::GoToFirst() {
    position_ = commit_.count > 0 ? 1 : 0;
    positionOffset_ = layout_.dataStart;
}

int Table::GoTo(int64_t number) {
    if (number < 1 || number > commit_.count) return kStoreNoRecord;
    const auto target = static_cast<uint32_t>(number);
    if (target == position_) return kStoreOk;
    // Start from the nearest known offset at or before the target; only walk forwards.
    const size_t known = std::min<size_t>((target - 1) / kCheckpointStride, checkpoints_.size() - 1);
    uint32_t at = static_cast<uint32_t>(known * kCheckpointStride + 1);
    uint64_t offset = checkpoints_[known];
    if (position_ >= at && position_ < target) {
        at = position_;
        offset = positionOffset_;
    }
    while (at < target) {
        if (!StepOver(offset, offset)) {
            // The position stays where it was, and the next change repairs the file first.
            damaged_ = true;
            return kStoreDamaged;
        }
        ++at;
        NoteCheckpoint(at, offset);
    }
    position_ = target;
    positionOffset_ = offset;
    return kStoreOk;
}

int Table::LoadCurrent() {
    if (position_ == 0) return kStoreNoRecord;
    // A record decoded once serves every later Read of that record.
    if (cachedOffset_ == positionOffset_) return kStoreOk;
    RecordHead head;
    bool whole = ReadHead(positionOffset_, head);
    if (whole) {
        cachedPayload_.resize(head.payloadBytes);
        whole = ReadCommitted(positionOffset_ + kRecordHeadBytes, head.payloadBytes, cachedPayload_.data()) &&
                PayloadIntact(head, cachedPayload_.data()) &&
                IndexPayload(header_.fields, cachedPayload_.data(), cachedPayload_.size(), cachedStarts_);
    }
    if (!whole) {
        cachedOffset_ = 0;
        damaged_ = true;
        return kStoreDamaged;
    }
    // Our writer commits exactly up to the last record's end; room after it means a slot that lies.
    if (position_ == commit_.count && positionOffset_ + kRecordHeadBytes + head.payloadBytes != commit_.end) {
        damaged_ = true;
    }
    cachedOffset_ = positionOffset_;
    return kStoreOk;
}

int Table::Read(int fieldNumber, FieldValue& out) {
    // `out` is cleared first, so every failure leaves it empty.
    out = std::monostate{};
    if (position_ == 0) return kStoreNoRecord;
    if (fieldNumber < 1 || static_cast<size_t>(fieldNumber) > header_.fields.size()) {
        return kStoreBadField;
    }
    if (const int status = LoadCurrent(); status != kStoreOk) return status;
    const auto index = static_cast<size_t>(fieldNumber - 1);
    out = DecodeValue(header_.fields[index].type, cachedPayload_.data() + cachedStarts_[index]);
    return kStoreOk;
}

int Table::Append(const std::vector<FieldValue>& values) {
    std::vector<FieldValue> prepared;
    // Values are checked before writability, so a bad value reports its own error even on a
    // read-only table.
    if (const int status = PrepareValues(header_.fields, values, nullptr, prepared); status != kStoreOk) {
        return status;
    }
    if (!writable_ || !file_.IsOpen()) return kStoreIoError;
    if (damaged_) {
        if (const int status = Repair(); status != kStoreOk) return status;
    }
    // Record numbers reach callers as int, so the count stops at INT32_MAX.
    if (commit_.count >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        return kStoreIoError;
    }
    std::vector<uint8_t> record;
    EncodeRecord(header_.fields, prepared, record);
    // The record first, then the slot that commits it: a kill in between leaves an uncommitted tail
    // that the next append overwrites.
    const uint64_t at = commit_.end;
    if (!file_.WriteAt(at, record.data(), record.size())) return kStoreIoError;
    const Commit next{commit_.sequence + 1, at + record.size(), commit_.count + 1};
    const auto slot = EncodeSlot(next);
    // The slot is chosen by the parity of the new sequence, which always overwrites the older slot
    // so the current one survives a torn write. For example, sequence 7 goes to headerBytes +
    // kSlotBytes.
    if (!file_.WriteAt(layout_.headerBytes + (next.sequence % 2) * kSlotBytes, slot.data(), slot.size())) {
        return kStoreIoError;
    }
    commit_ = next;
    // After an append, the new record is the current one.
    position_ = commit_.count;
    positionOffset_ = at;
    NoteCheckpoint(position_, at);
    return kStoreOk;
}

int Table::MarkDeleted() {
    if (position_ == 0) return kStoreNoRecord;
    if (!writable_ || !file_.IsOpen()) return kStoreIoError;
    RecordHead head;
    // A current record whose head no longer reads back counts as damage, which leads to a repair
    // first.
    if (!damaged_ && !ReadHead(positionOffset_, head)) damaged_ = true;
    if (damaged_) {
        bool kept = false;
        if (const int status = Repair(&kept); status != kStoreOk) return status;
        // A record that does not read back is gone with the repair, which is what deleting wanted.
        if (!kept) return kStoreOk;
        if (!ReadHead(positionOffset_, head)) return kStoreDamaged;
    }
    // A one-byte write outside the record's CRC: it lands whole or not at all.
    const uint8_t deleted = 1;
    if (!file_.WriteAt(positionOffset_ + kDeletedFlagOffset, &deleted, 1)) return kStoreIoError;
    // The buffered block may still hold the old value of the flag byte.
    reader_.Reset();
    return kStoreOk;
}

}  // namespace store
