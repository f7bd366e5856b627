// The on-disk layout of a record table, as pure encode/decode functions (no I/O).
//
// [header][slot 0][slot 1][record][record]...
// header: magic, version, header size, field count, flags, password salt and digest, the field
//         specs, CRC. Written once; only a whole-table rewrite changes it.
// slots:  the commit record (sequence, end of the committed records, record count, CRC). Commit n
//         goes to slot n % 2, so a write cut short leaves the other, older slot valid; the newer
//         valid slot wins. Bytes past the committed end are a cut-off append and are ignored; a
//         committed end past the end of the file means the file lost its tail (table_file.cpp).
// record: payload length, CRC of length and payload, deleted flag (outside the CRC, so marking a
//         record is a one-byte write), payload: per field an int32, a bool byte, or a length-
//         prefixed text of at most the field's width. All integers are little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/sha256.h"
#include "store/table_store.h"

namespace store {

inline constexpr size_t kMaxFields = 256;
inline constexpr size_t kMaxFieldNameBytes = 256;
inline constexpr int32_t kMaxFieldWidth = 65536;
inline constexpr uint32_t kFormatVersion = 1;
inline constexpr size_t kHeaderFixedBytes = 72;
inline constexpr size_t kFieldFixedBytes = 10;
inline constexpr size_t kMaxHeaderBytes = kHeaderFixedBytes + kMaxFields * (kFieldFixedBytes + kMaxFieldNameBytes) + 4;
inline constexpr size_t kSlotBytes = 32;
inline constexpr size_t kRecordHeadBytes = 9;
inline constexpr size_t kDeletedFlagOffset = 8;

struct TableHeader {
    std::vector<FieldSpec> fields;
    bool hasPassword = false;
    PasswordSalt salt{};
    Sha256Digest digest{};
};

// Sizes that follow from the field list.
struct TableLayout {
    uint64_t headerBytes = 0;
    uint64_t dataStart = 0;
    uint32_t minPayload = 0;
    uint32_t maxPayload = 0;
};

struct Commit {
    uint64_t sequence = 0;
    uint64_t end = 0;
    uint32_t count = 0;
};

struct RecordHead {
    uint32_t payloadBytes = 0;
    uint32_t crc = 0;
    bool deleted = false;
};

[[nodiscard]] bool FieldsAreValid(const std::vector<FieldSpec>& fields);
TableLayout LayoutOf(const std::vector<FieldSpec>& fields);

std::vector<uint8_t> EncodeHeader(const TableHeader& header);
// The whole header's size as announced by its first bytes; 0 when they are not a header of ours.
uint64_t PeekHeaderBytes(const uint8_t* data, size_t size);
[[nodiscard]] bool DecodeHeader(const uint8_t* data, size_t size, TableHeader& out);

std::array<uint8_t, kSlotBytes> EncodeSlot(const Commit& commit);
// Reads both slots (2 * kSlotBytes) and keeps the newer one that is intact and whose end and count
// agree with the layout. Whether the file still holds that end is the caller's question.
[[nodiscard]] bool ChooseCommit(const uint8_t* slots, const TableLayout& layout, Commit& out);

// Checks kinds and fills what is not given: from `base` (a record being changed) or with zeros.
// Text is cut to its field's width. Returns a StoreError code.
[[nodiscard]] int PrepareValues(const std::vector<FieldSpec>& fields, const std::vector<FieldValue>& given,
                                const std::vector<FieldValue>* base, std::vector<FieldValue>& out);
// Head and payload of a record holding prepared values, not deleted.
void EncodeRecord(const std::vector<FieldSpec>& fields, const std::vector<FieldValue>& values,
                  std::vector<uint8_t>& out);
// False for a head that is not ours; `out.payloadBytes` is filled either way.
[[nodiscard]] bool DecodeRecordHead(const uint8_t* head, const TableLayout& layout, RecordHead& out);
// Whether a record of this length can exist: if so the next record starts right after it, even
// when its content is damaged.
[[nodiscard]] bool PayloadLengthFits(uint32_t payloadBytes, const TableLayout& layout);
[[nodiscard]] bool PayloadIntact(const RecordHead& head, const uint8_t* payload);
// Where each field's value starts in a payload, after checking every value against its field.
[[nodiscard]] bool IndexPayload(const std::vector<FieldSpec>& fields, const uint8_t* payload, size_t size,
                                std::vector<uint32_t>& starts);
FieldValue DecodeValue(FieldType type, const uint8_t* at);

}  // namespace store
