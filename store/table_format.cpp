/*
 * Turns table headers, commit slots and records into little-endian bytes and back, with no file
 * access of its own. LayoutOf derives from the field list every size the other functions check
 * against: the header length, where records begin after the two slots, and the smallest and
 * largest payload a record can have. DecodeHeader, ChooseCommit, DecodeRecordHead and IndexPayload
 * each reject input that disagrees with its CRC or with that layout. DecodeValue then reads a
 * field at an offset IndexPayload returned, with no bounds checks of its own. Records are built by
 * PrepareValues and then EncodeRecord, in that order, because EncodeRecord assumes each value
 * already matches its field's type.
 */
#include "store/table_format.h"

#include <algorithm>
#include <cstring>

#include "store/crc32.h"
#include "store/gbk_text.h"
#include "store/store_errors.h"

namespace store {
namespace {

constexpr uint8_t kMagic[8] = {'P', 'V', 'T', 'B', 'L', '\r', '\n', 0x1A};
constexpr uint32_t kSlotMagic = 0x544F4C53;  // "SLOT"
// The only flag bit defined; DecodeHeader refuses a header with any other bit set.
constexpr uint32_t kFlagPassword = 1;

// Little-endian writers: PutU16 and PutU32 append to a vector, while PutU64 and PutU32At overwrite
// bytes already allocated. That is how a record's length and CRC are filled in once its payload is
// known.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU64(uint8_t* at, uint64_t v) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutU32At(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Little-endian readers; the caller must already have checked that enough bytes remain.
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t GetU32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint64_t GetU64(const uint8_t* p) { return uint64_t{GetU32(p)} | uint64_t{GetU32(p + 4)} << 32; }

// Takes the raw int so that a type code read from disk can be tested before it is cast to
// FieldType.
bool TypeIsKnown(int32_t code) {
    return code == static_cast<int32_t>(FieldType::Int) || code == static_cast<int32_t>(FieldType::Bool) ||
           code == static_cast<int32_t>(FieldType::Text);
}

// Bytes a value takes before any text: the int, the bool byte, or the text's 4-byte length prefix.
// A Text field therefore adds 4 to minPayload and 4 plus its width to maxPayload.
uint32_t FixedBytes(FieldType type) {
    switch (type) {
    case FieldType::Int:
        return 4;
    case FieldType::Bool:
        return 1;
    case FieldType::Text:
        return 4;
    }
    return 0;
}

bool Matches(FieldType type, const FieldValue& v) {
    switch (type) {
    case FieldType::Int:
        return std::holds_alternative<int32_t>(v);
    case FieldType::Bool:
        return std::holds_alternative<bool>(v);
    case FieldType::Text:
        return std::holds_alternative<std::string>(v);
    }
    return false;
}

// The value a field gets when PrepareValues has neither a given value nor a base record.
FieldValue ZeroOf(FieldType type) {
    switch (type) {
    case FieldType::Int:
        return int32_t{0};
    case FieldType::Bool:
        return false;
    case FieldType::Text:
        return std::string();
    }
    return {};
}

// Slot layout: magic at 0, sequence at 4, end at 12, count at 20, and a CRC of the first 28 bytes
// at 28. Bytes 24 to 27 stay zero. A sequence of 0 is refused even when the CRC holds, and out is
// then already partly filled.
bool SlotIntact(const uint8_t* slot, Commit& out) {
    if (GetU32(slot) != kSlotMagic) return false;
    if (GetU32(slot + kSlotBytes - 4) != Crc32(slot, kSlotBytes - 4)) return false;
    out.sequence = GetU64(slot + 4);
    out.end = GetU64(slot + 12);
    out.count = GetU32(slot + 20);
    return out.sequence != 0;
}

// Each record is at least 9 + minPayload and at most 9 + maxPayload bytes, so the committed span
// must lie between count times those. Example: one Int field gives 13 bytes per record, so a
// commit of 3 records must end exactly 39 bytes after dataStart.
bool CommitFits(const Commit& c, const TableLayout& layout) {
    if (c.end < layout.dataStart) return false;
    const uint64_t bytes = c.end - layout.dataStart;
    const uint64_t least = uint64_t{c.count} * (kRecordHeadBytes + layout.minPayload);
    const uint64_t most = uint64_t{c.count} * (kRecordHeadBytes + layout.maxPayload);
    return bytes >= least && bytes <= most;
}

}  // namespace

// A table needs 1 to kMaxFields fields, each of a known type, with a width from 0 to
// kMaxFieldWidth and a name of at most kMaxFieldNameBytes bytes.
bool FieldsAreValid(const std::vector<FieldSpec>& fields) {
    if (fields.empty() || fields.size() > kMaxFields) return false;
    return std::all_of(fields.begin(), fields.end(), [](const FieldSpec& f) {
        return TypeIsKnown(static_cast<int32_t>(f.type)) && f.width >= 0 && f.width <= kMaxFieldWidth &&
               f.name.size() <= kMaxFieldNameBytes;
    });
}

// headerBytes counts what EncodeHeader writes: 72 fixed bytes, 10 plus the name for each field,
// and the 4-byte CRC. Example: Int "id" and Text "name" of width 20 give 72 + 4 + 12 + 14 = 102
// header bytes, minPayload 8, maxPayload 28, and dataStart 102 + 64 = 166.
TableLayout LayoutOf(const std::vector<FieldSpec>& fields) {
    TableLayout layout;
    layout.headerBytes = kHeaderFixedBytes + 4;
    for (const FieldSpec& f : fields) {
        layout.headerBytes += kFieldFixedBytes + f.name.size();
        layout.minPayload += FixedBytes(f.type);
        layout.maxPayload += FixedBytes(f.type);
        if (f.type == FieldType::Text) layout.maxPayload += static_cast<uint32_t>(f.width);
    }
    layout.dataStart = layout.headerBytes + 2 * kSlotBytes;
    return layout;
}

// Writes the header in the order DecodeHeader reads it: magic, version at 8, total size at 12,
// field count at 16, flags at 20, salt from 24 and digest from 40. Then come each field's type,
// width, name length and name, and finally a CRC over everything before it. The size at 12 is
// LayoutOf's headerBytes for the same fields.
std::vector<uint8_t> EncodeHeader(const TableHeader& header) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<uint32_t>(LayoutOf(header.fields).headerBytes));
    PutU32(out, static_cast<uint32_t>(header.fields.size()));
    PutU32(out, header.hasPassword ? kFlagPassword : 0);
    out.insert(out.end(), header.salt.begin(), header.salt.end());
    out.insert(out.end(), header.digest.begin(), header.digest.end());
    for (const FieldSpec& f : header.fields) {
        PutU32(out, static_cast<uint32_t>(f.type));
        PutU32(out, static_cast<uint32_t>(f.width));
        PutU16(out, static_cast<uint16_t>(f.name.size()));
        out.insert(out.end(), f.name.begin(), f.name.end());
    }
    PutU32(out, Crc32(out.data(), out.size()));
    return out;
}

// Checks only the first 16 bytes, so a reader can learn how much more to read before calling
// DecodeHeader. The smallest size accepted, 86, is one field with an empty name; the largest is
// kMaxHeaderBytes.
uint64_t PeekHeaderBytes(const uint8_t* data, size_t size) {
    if (size < 16 || std::memcmp(data, kMagic, sizeof kMagic) != 0) return 0;
    if (GetU32(data + 8) != kFormatVersion) return 0;
    const uint32_t bytes = GetU32(data + 12);
    if (bytes < kHeaderFixedBytes + kFieldFixedBytes + 4 || bytes > kMaxHeaderBytes) return 0;
    return bytes;
}

// data must hold at least the announced size, and the CRC over all but the last 4 bytes must match
// before any field is read.
bool DecodeHeader(const uint8_t* data, size_t size, TableHeader& out) {
    const uint64_t bytes = PeekHeaderBytes(data, size);
    if (bytes == 0 || bytes > size) return false;
    if (GetU32(data + bytes - 4) != Crc32(data, bytes - 4)) return false;
    const uint32_t count = GetU32(data + 16);
    const uint32_t flags = GetU32(data + 20);
    if (count == 0 || count > kMaxFields || (flags & ~kFlagPassword) != 0) return false;
    TableHeader h;
    h.hasPassword = (flags & kFlagPassword) != 0;
    std::memcpy(h.salt.data(), data + 24, h.salt.size());
    std::memcpy(h.digest.data(), data + 40, h.digest.size());
    // at walks the field specs from byte 72 up to fieldsEnd. The subtractions below cannot wrap,
    // because each step checks the room left first and fieldsEnd is at least 82.
    size_t at = kHeaderFixedBytes;
    const size_t fieldsEnd = bytes - 4;
    for (uint32_t i = 0; i < count; ++i) {
        if (fieldsEnd - at < kFieldFixedBytes) return false;
        const auto code = static_cast<int32_t>(GetU32(data + at));
        const auto width = static_cast<int32_t>(GetU32(data + at + 4));
        const uint16_t nameBytes = GetU16(data + at + 8);
        at += kFieldFixedBytes;
        if (!TypeIsKnown(code) || fieldsEnd - at < nameBytes) return false;
        FieldSpec f;
        f.type = static_cast<FieldType>(code);
        f.width = width;
        f.name.assign(reinterpret_cast<const char*>(data + at), nameBytes);
        at += nameBytes;
        h.fields.push_back(std::move(f));
    }
    // Every byte between the fixed part and the CRC must belong to a field, and the decoded fields
    // must pass the same checks a new table does. out is touched only on success.
    if (at != fieldsEnd || !FieldsAreValid(h.fields)) return false;
    out = std::move(h);
    return true;
}

// Bytes 24 to 27 are left zero, and the CRC covers them.
std::array<uint8_t, kSlotBytes> EncodeSlot(const Commit& commit) {
    std::array<uint8_t, kSlotBytes> slot{};
    PutU32At(slot.data(), kSlotMagic);
    PutU64(slot.data() + 4, commit.sequence);
    PutU64(slot.data() + 12, commit.end);
    PutU32At(slot.data() + 20, commit.count);
    PutU32At(slot.data() + kSlotBytes - 4, Crc32(slot.data(), kSlotBytes - 4));
    return slot;
}

// slots points at slot 0 followed by slot 1. A slot counts only if its sequence has the parity of
// its index, since commit n goes to slot n % 2. Example: slot 0 holding 4 and slot 1 holding 5
// gives 5; if slot 1's CRC fails, 4 is chosen.
bool ChooseCommit(const uint8_t* slots, const TableLayout& layout, Commit& out) {
    bool found = false;
    for (int i = 0; i < 2; ++i) {
        Commit c;
        if (!SlotIntact(slots + i * kSlotBytes, c) || c.sequence % 2 != static_cast<uint64_t>(i)) {
            continue;
        }
        if (!CommitFits(c, layout)) continue;
        if (!found || c.sequence > out.sequence) out = c;
        found = true;
    }
    return found;
}

// A given[i] left as monostate, or missing because given is shorter, takes (*base)[i] or the
// field's zero, so base must hold one value per field. A value of the wrong alternative ends the
// call with kStoreWrongKind, and out is assigned only on kStoreOk.
int PrepareValues(const std::vector<FieldSpec>& fields, const std::vector<FieldValue>& given,
                  const std::vector<FieldValue>* base, std::vector<FieldValue>& out) {
    if (given.size() > fields.size()) return kStoreBadArgument;
    std::vector<FieldValue> values;
    values.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& f = fields[i];
        if (i >= given.size() || std::holds_alternative<std::monostate>(given[i])) {
            values.push_back(base != nullptr ? (*base)[i] : ZeroOf(f.type));
            continue;
        }
        if (!Matches(f.type, given[i])) return kStoreWrongKind;
        if (f.type == FieldType::Text) {
            values.emplace_back(CutGbkText(std::get<std::string>(given[i]), static_cast<size_t>(f.width)));
        } else {
            values.push_back(given[i]);
        }
    }
    out = std::move(values);
    return kStoreOk;
}

// values must come from PrepareValues, since std::get throws on a mismatched alternative. The head
// starts as 9 zero bytes: the payload length goes at 0, the CRC at 4, and the deleted flag at 8
// stays 0. Example: an Int 7 and a Bool true give a 5-byte payload and a 14-byte record.
void EncodeRecord(const std::vector<FieldSpec>& fields, const std::vector<FieldValue>& values,
                  std::vector<uint8_t>& out) {
    out.assign(kRecordHeadBytes, 0);
    for (size_t i = 0; i < fields.size(); ++i) {
        switch (fields[i].type) {
        case FieldType::Int:
            PutU32(out, static_cast<uint32_t>(std::get<int32_t>(values[i])));
            break;
        case FieldType::Bool:
            out.push_back(std::get<bool>(values[i]) ? 1 : 0);
            break;
        case FieldType::Text: {
            const std::string& text = std::get<std::string>(values[i]);
            PutU32(out, static_cast<uint32_t>(text.size()));
            out.insert(out.end(), text.begin(), text.end());
            break;
        }
        }
    }
    const auto payloadBytes = static_cast<uint32_t>(out.size() - kRecordHeadBytes);
    PutU32At(out.data(), payloadBytes);
    // The CRC covers the 4 length bytes and then the payload, skipping itself and the flag byte,
    // so PayloadIntact can recompute it from a decoded head.
    const uint32_t crc = Crc32Update(Crc32(out.data(), 4), out.data() + kRecordHeadBytes, payloadBytes);
    PutU32At(out.data() + 4, crc);
}

// A flag byte other than 0 or 1, or a length outside the layout's range, marks a head this format
// did not write.
bool DecodeRecordHead(const uint8_t* head, const TableLayout& layout, RecordHead& out) {
    out.payloadBytes = GetU32(head);
    out.crc = GetU32(head + 4);
    const uint8_t flag = head[kDeletedFlagOffset];
    out.deleted = flag == 1;
    return flag <= 1 && PayloadLengthFits(out.payloadBytes, layout);
}

bool PayloadLengthFits(uint32_t payloadBytes, const TableLayout& layout) {
    return payloadBytes >= layout.minPayload && payloadBytes <= layout.maxPayload;
}

// Rebuilds the length bytes from head.payloadBytes to compute the same CRC that EncodeRecord
// stored; payload must hold payloadBytes bytes.
bool PayloadIntact(const RecordHead& head, const uint8_t* payload) {
    uint8_t length[4];
    PutU32At(length, head.payloadBytes);
    return Crc32Update(Crc32(length, 4), payload, head.payloadBytes) == head.crc;
}

// Walks the payload the way EncodeRecord wrote it. starts[i] is where field i's fixed part begins,
// which for Text is its length prefix. size - at never wraps, because at stays at or below size
// after each check, and bytes left after the last field fail the call. Example: an Int then a Text
// of width 20 holding 3 bytes is an 11-byte payload with starts 0 and 4.
bool IndexPayload(const std::vector<FieldSpec>& fields, const uint8_t* payload, size_t size,
                  std::vector<uint32_t>& starts) {
    starts.clear();
    size_t at = 0;
    for (const FieldSpec& f : fields) {
        const uint32_t fixed = FixedBytes(f.type);
        if (size - at < fixed) return false;
        starts.push_back(static_cast<uint32_t>(at));
        if (f.type == FieldType::Bool && payload[at] > 1) return false;
        at += fixed;
        if (f.type == FieldType::Text) {
            const uint32_t textBytes = GetU32(payload + at - 4);
            if (textBytes > static_cast<uint32_t>(f.width) || size - at < textBytes) return false;
            at += textBytes;
        }
    }
    return at == size;
}

// at must be a start that IndexPayload returned for a payload it accepted; Text reads its length
// prefix and then that many bytes.
FieldValue DecodeValue(FieldType type, const uint8_t* at) {
    switch (type) {
    case FieldType::Int:
        return static_cast<int32_t>(GetU32(at));
    case FieldType::Bool:
        return at[0] != 0;
    case FieldType::Text:
        return std::string(reinterpret_cast<const char*>(at + 4), GetU32(at));
    }
    return {};
}

}  // namespace store
