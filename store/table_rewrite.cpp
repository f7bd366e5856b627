// Changes that are not appends write the whole table to "<path>.tmp", flush it and put it in place
// of the table in one step, so a kill at any instant leaves the old table or the new one.
#include <algorithm>

#include "store/store_errors.h"
#include "store/table_file.h"

namespace store {
namespace {

// Gathers the new file's records into large writes.
class BufferedWriter {
public:
    BufferedWriter(File& target, uint64_t start) : file_(target), offset_(start) {}

    // Keeps write order: pending bytes are flushed before a piece that would overflow the buffer,
    // and a piece of at least 256 KiB then goes straight to the file. Example: with 200 KiB
    // pending, a 100 KiB record flushes the 200 KiB and is itself buffered; a 300 KiB record
    // flushes them and is written at once.
    [[nodiscard]] bool Put(const uint8_t* data, size_t size) {
        if (buffer_.size() + size > kBufferBytes && !Flush()) return false;
        if (size >= kBufferBytes) {
            if (!file_.WriteAt(offset_, data, size)) return false;
            offset_ += size;
            return true;
        }
        buffer_.insert(buffer_.end(), data, data + size);
        return true;
    }

    [[nodiscard]] bool Flush() {
        if (buffer_.empty()) return true;
        if (!file_.WriteAt(offset_, buffer_.data(), buffer_.size())) return false;
        offset_ += buffer_.size();
        buffer_.clear();
        return true;
    }

    // Where the next byte will land, counting bytes still in the buffer; after Flush it is the
    // offset just past the last record.
    uint64_t End() const { return offset_ + buffer_.size(); }

private:
    static constexpr size_t kBufferBytes = 256 * 1024;
    File& file_;
    uint64_t offset_;
    std::vector<uint8_t> buffer_;
};

// Salts need to differ between files, not to be secret; the counter separates calls in one run.
PasswordSalt MakeSalt() {
    // The counter and 32 random bytes are hashed together, and the salt is the first salt.size()
    // bytes of the digest.
    static uint64_t calls = 0;
    uint8_t entropy[32];
    FillRandom(entropy, sizeof entropy);
    ++calls;
    Sha256 h;
    h.Update(entropy, sizeof entropy);
    h.Update(&calls, sizeof calls);
    const Sha256Digest d = h.Finish();
    PasswordSalt salt{};
    std::copy_n(d.begin(), salt.size(), salt.begin());
    return salt;
}

std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

// Copies in pieces: a damaged log can be large.
[[nodiscard]] bool CopyWholeFile(const File& from, const std::string& to) {
    uint64_t size = 0;
    File copy;
    if (!from.Size(size) || !copy.CreateAlways(to)) return false;
    constexpr uint64_t kChunkBytes = 1024 * 1024;
    // The buffer is at most 1 MiB, and each round resizes it to what is left, so the last piece
    // may be shorter. An empty source gives an empty copy.
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min(size, kChunkBytes)));
    for (uint64_t at = 0; at < size; at += chunk.size()) {
        chunk.resize(static_cast<size_t>(std::min(size - at, kChunkBytes)));
        if (!from.ReadAt(at, chunk.data(), chunk.size()) || !copy.WriteAt(at, chunk.data(), chunk.size())) {
            return false;
        }
    }
    return copy.Sync();
}

// Header and slots go in last, after the records; the file is synced before anyone can see it.
[[nodiscard]] bool FinishNewFile(File& file, const TableHeader& header, const Commit& commit) {
    // The header and both slots fill exactly the first dataStart bytes, so records already written
    // from dataStart are untouched. The slot not holding the commit is all zeros, which SlotIntact
    // rejects. The commit goes to slot sequence % 2, as ChooseCommit expects, so sequence 1 lands
    // in slot 1.
    std::vector<uint8_t> bytes = EncodeHeader(header);
    const std::array<uint8_t, kSlotBytes> unused{};
    const auto slot = EncodeSlot(commit);
    const bool slotOne = commit.sequence % 2 == 1;
    const auto& first = slotOne ? unused : slot;
    const auto& second = slotOne ? slot : unused;
    bytes.insert(bytes.end(), first.begin(), first.end());
    bytes.insert(bytes.end(), second.begin(), second.end());
    return file.WriteAt(0, bytes.data(), bytes.size()) && file.Sync();
}

}  // namespace

std::string DamagedCopyPath(const std::string& path) { return path + ".bad"; }

// Builds an empty table in the temporary file and moves it into place. It has no password, and a
// commit with sequence 1, no records and its end at dataStart, which CommitFits accepts for a
// count of 0.
int CreateTableFile(const std::string& fullPath, const std::vector<FieldSpec>& fields) {
    if (!FieldsAreValid(fields)) return kStoreBadArgument;
    TableHeader header;
    header.fields = fields;
    const std::string tmpPath = TempPathFor(fullPath);
    File tmp;
    if (!tmp.CreateAlways(tmpPath)) return kStoreIoError;
    const bool written = FinishNewFile(tmp, header, Commit{1, LayoutOf(fields).dataStart, 0});
    tmp.Close();
    if (!written || !AtomicReplace(tmpPath, fullPath)) {
        RemoveFileQuietly(tmpPath);
        return kStoreIoError;
    }
    return kStoreOk;
}

// Copies the whole records; a damaged one is left out, and so is all that follows a record whose
// length cannot be trusted.
int Table::CopyRecords(File& target, const RewritePlan& plan, CopyResult& result) {
    // result.end comes in as the new file's dataStart and goes out as the end of what was written.
    // result.count numbers the kept records, so followed is the new number of old record
    // plan.follow. Example: records 1 to 5, with 2 deleted, dropDeleted set and follow 4, give
    // followed 3.
    BufferedWriter out(target, result.end);
    std::vector<uint8_t> record;
    std::vector<uint8_t> changed;
    uint64_t offset = layout_.dataStart;
    uint32_t number = 1;
    for (; !plan.dropAll && number <= commit_.count; ++number) {
        const Frame frame = ReadFrame(offset, commit_.end, record);
        if (frame == Frame::ReadFailed) return kStoreIoError;
        // Lost ends the walk: the records after it cannot be located.
        if (frame == Frame::Lost) break;
        // A damaged frame still advances offset by its size, so the records after it are kept.
        offset += record.size();
        if (frame == Frame::Damaged) {
            result.skippedDamage = true;
            continue;
        }
        const bool deleted = record[kDeletedFlagOffset] == 1;
        if (plan.dropDeleted && deleted) continue;
        const uint8_t* bytes = record.data();
        size_t size = record.size();
        // The replacement takes over the old record's deleted flag, which EncodeRecord always
        // writes as 0.
        if (number == plan.replaceNumber) {
            changed = *plan.replacement;
            changed[kDeletedFlagOffset] = deleted ? 1 : 0;
            bytes = changed.data();
            size = changed.size();
        }
        if (!out.Put(bytes, size)) return kStoreIoError;
        ++result.count;
        if (number == plan.follow) result.followed = result.count;
    }
    // Stopping before count records, or ending anywhere but the committed end, means something was
    // left out, and Rewrite then keeps a damaged copy.
    if (!plan.dropAll && (number <= commit_.count || offset != commit_.end)) {
        result.skippedDamage = true;
    }
    if (!out.Flush()) return kStoreIoError;
    result.end = out.End();
    return kStoreOk;
}

int Table::KeepDamagedCopy() { return CopyWholeFile(file_, DamagedCopyPath(path_)) ? kStoreOk : kStoreIoError; }

// Writes the records first, then the header and a fresh commit of sequence 1, and only then
// replaces the table. On any failure before the replace, the temporary file is removed and the
// table file is left as it was.
int Table::Rewrite(const TableHeader& header, const RewritePlan& plan, uint32_t* followed) {
    if (!writable_ || !file_.IsOpen()) return kStoreIoError;
    const std::string tmpPath = TempPathFor(path_);
    File tmp;
    if (!tmp.CreateAlways(tmpPath)) return kStoreIoError;
    CopyResult copied;
    // Records are written right after where the new header and slots will go.
    copied.end = LayoutOf(header.fields).dataStart;
    int status = CopyRecords(tmp, plan, copied);
    if (status == kStoreOk && !FinishNewFile(tmp, header, Commit{1, copied.end, copied.count})) {
        status = kStoreIoError;
    }
    tmp.Close();
    // Whatever the new file leaves out stays readable beside it; without that copy, no rewrite.
    if (status == kStoreOk && (damaged_ || copied.skippedDamage)) status = KeepDamagedCopy();
    if (status != kStoreOk) {
        RemoveFileQuietly(tmpPath);
        return status;
    }
    // Windows refuses to replace a file that has an open handle, ours included.
    file_.Close();
    const bool replaced = AtomicReplace(tmpPath, path_);
    if (!replaced) RemoveFileQuietly(tmpPath);
    // Reload runs even when the replace failed, reopening whichever file is now at path_. followed
    // is reported either way, but without the replace the result is kStoreIoError.
    status = Reload();
    if (followed != nullptr) *followed = copied.followed;
    return replaced ? status : kStoreIoError;
}

int Table::Repair(bool* currentKept) {
    // No records are dropped on purpose; damaged ones fall out in CopyRecords and stay readable in
    // the .bad copy.
    const uint32_t keep = position_;
    RewritePlan plan;
    plan.follow = keep;
    uint32_t followed = 0;
    if (const int status = Rewrite(header_, plan, &followed); status != kStoreOk) return status;
    if (currentKept != nullptr) *currentKept = followed != 0;
    return Resettle(followed, keep);
}

// Goes to the record that was current, at its new number. If that record was dropped, it goes to
// the same number clamped into the new count. Example: current 7 with 5 records left gives record
// 5; an empty table goes nowhere.
int Table::Resettle(uint32_t followed, uint32_t before) {
    if (followed != 0) return GoTo(followed);
    return commit_.count == 0 ? kStoreOk : GoTo(std::clamp<uint32_t>(before, 1, commit_.count));
}

int Table::Reload() {
    // writable_ records whether the file reopened for writing; Load runs only then.
    writable_ = file_.OpenExisting(path_, FileAccess::ReadWrite);
    const int status = writable_ ? Load() : kStoreIoError;
    if (status != kStoreOk) {
        // Nothing more can be done with this table until it is opened again.
        file_.Close();
        writable_ = false;
        commit_ = Commit{};
        GoToFirst();
    }
    return status;
}

int Table::Modify(const std::vector<FieldValue>& values) {
    // The current record's decoded values serve as the base, so fields not given keep their
    // values. followed can differ from position_ when damaged records before it were left out.
    if (const int status = LoadCurrent(); status != kStoreOk) return status;
    std::vector<FieldValue> current;
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        current.push_back(DecodeValue(header_.fields[i].type, cachedPayload_.data() + cachedStarts_[i]));
    }
    std::vector<FieldValue> prepared;
    if (const int status = PrepareValues(header_.fields, values, &current, prepared); status != kStoreOk) {
        return status;
    }
    std::vector<uint8_t> record;
    EncodeRecord(header_.fields, prepared, record);
    RewritePlan plan;
    plan.replaceNumber = position_;
    plan.replacement = &record;
    plan.follow = position_;
    uint32_t followed = 0;
    if (const int status = Rewrite(header_, plan, &followed); status != kStoreOk) return status;
    return GoTo(followed);
}

int Table::Purge() {
    const uint32_t keep = position_;
    RewritePlan plan;
    plan.dropDeleted = true;
    // No record is followed, so the old number is clamped into the smaller count rather than
    // tracking the same record.
    if (const int status = Rewrite(header_, plan); status != kStoreOk) return status;
    return commit_.count == 0 ? kStoreOk : GoTo(std::clamp<uint32_t>(keep, 1, commit_.count));
}

int Table::Clear() {
    RewritePlan plan;
    plan.dropAll = true;
    return Rewrite(header_, plan);
}

int Table::SetPassword(const std::string& password) {
    // An empty password removes the protection and leaves salt and digest zero. Any other password
    // gets a fresh salt, so setting the same password again still changes the header.
    if (password == "?") return kStoreRefusedPassword;
    TableHeader header = header_;
    header.hasPassword = !password.empty();
    header.salt = {};
    header.digest = {};
    if (header.hasPassword) {
        header.salt = MakeSalt();
        header.digest = PasswordDigest(header.salt, password);
    }
    const uint32_t keep = position_;
    RewritePlan plan;
    plan.follow = keep;
    uint32_t followed = 0;
    if (const int status = Rewrite(header, plan, &followed); status != kStoreOk) return status;
    return Resettle(followed, keep);
}

}  // namespace store
