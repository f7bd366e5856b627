#include "store/table_import.h"

#include <algorithm>

#include "store/file_io.h"
#include "store/gbk_text.h"

namespace {

constexpr size_t kChunkBytes = 1024 * 1024;
// The magic and the header's size: without them no reader takes the file for a table.
constexpr size_t kHeadBytes = 16;

bool SizeOf(const std::string& path, uint64_t& size) {
    store::File file;
    return file.OpenExisting(path, store::FileAccess::ReadOnly) && file.Size(size);
}

bool CopyRange(const store::File& from, store::File& to, uint64_t begin, uint64_t end, std::vector<char>& buffer,
               const WhileCopying& whileCopying) {
    for (uint64_t at = begin; at < end;) {
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(buffer.size(), end - at));
        if (!from.ReadAt(at, buffer.data(), chunk) || !to.WriteAt(at, buffer.data(), chunk)) return false;
        at += chunk;
        if (whileCopying) whileCopying();
    }
    return true;
}

// Everything but the head first, the head once the rest is on the disk: a copy cut short at any
// point has no head, so it never opens as a table, not even as one with fewer records.
bool CopyHeadLast(const std::string& source, const std::string& path, const WhileCopying& whileCopying) {
    store::File from;
    uint64_t size = 0;
    if (!from.OpenExisting(source, store::FileAccess::ReadOnly) || !from.Size(size)) return false;
    std::vector<char> buffer(static_cast<size_t>(std::min<uint64_t>(std::max<uint64_t>(size, 1), kChunkBytes)));
    const uint64_t head = std::min<uint64_t>(size, kHeadBytes);
    store::File to;
    const bool written = to.CreateAlways(path) && CopyRange(from, to, head, size, buffer, whileCopying) &&
                         to.Sync() && CopyRange(from, to, 0, head, buffer, whileCopying) && to.Sync();
    to.Close();
    if (!written) store::RemoveFileQuietly(path);
    return written;
}

// Not the store's own "<path>.tmp", which a rewrite of the open table may be using.
std::string StagingPathFor(const std::string& path) { return path + kUnfinishedCopySuffix; }

// Leftovers of copies a kill or a power cut interrupted before their rename.
void RemoveUnfinishedCopiesBeside(const std::string& path) {
    store::RemoveFilesBesideEndingWith(path, kUnfinishedCopySuffix);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::string fullA;
    std::string fullB;
    return store::MakeFullPath(a, fullA) && store::MakeFullPath(b, fullB) &&
           store::FoldAsciiCaseGbk(fullA) == store::FoldAsciiCaseGbk(fullB);
}

bool SameFields(const std::vector<FieldSpec>& have, const std::vector<FieldSpec>& want) {
    if (have.size() != want.size()) return false;
    for (size_t i = 0; i < have.size(); ++i) {
        if (have[i].name != want[i].name || have[i].type != want[i].type) return false;
    }
    return true;
}

// Opens the staged copy on its own; the caller's current table is made current again after.
TableImport Check(const std::string& staged, const std::string& password, const TableKind& kind) {
    if (!OpenTable(staged, password)) return TableImport::Unreadable;
    TableImport verdict = TableImport::Imported;
    if (!SameFields(TableFields(), kind.fields)) {
        verdict = TableImport::WrongKind;
    } else if (RecordCount() > 0) {
        GoToFirstRecord();
        const FieldValue first = ReadField(1);
        const auto* text = std::get_if<std::string>(&first);
        if (text == nullptr || *text != kind.mark) verdict = TableImport::WrongKind;
    }
    CloseTable(staged);
    return verdict;
}

}  // namespace

TableImport ImportTable(const std::string& source, const std::string& table, const std::string& password,
                        const TableKind& kind, const WhileCopying& whileCopying) {
    uint64_t size = 0;
    if (!SizeOf(source, size)) return TableImport::Unreadable;
    if (size > kMaxImportBytes) return TableImport::TooLarge;
    // Copied first, so that what is checked is what goes in place, whatever happens to the source.
    RemoveUnfinishedCopiesBeside(table);
    const std::string staged = StagingPathFor(table);
    if (!CopyHeadLast(source, staged, whileCopying)) {
        uint64_t readable = 0;
        return SizeOf(source, readable) ? TableImport::NotWritten : TableImport::Unreadable;
    }
    const TableImport verdict = Check(staged, password, kind);
    if (verdict != TableImport::Imported || SameFile(source, table)) {
        store::RemoveFileQuietly(staged);
        return verdict == TableImport::Imported ? TableImport::Unchanged : verdict;
    }
    CloseTable(table);
    std::string full;
    if (!store::MakeFullPath(table, full) || !store::AtomicReplace(staged, full)) {
        store::RemoveFileQuietly(staged);
        return TableImport::NotWritten;
    }
    return TableImport::Imported;
}

bool CopyFileAtomically(const std::string& from, const std::string& to, const WhileCopying& whileCopying) {
    RemoveUnfinishedCopiesBeside(to);
    const std::string staged = StagingPathFor(to);
    if (!CopyHeadLast(from, staged, whileCopying)) return false;
    if (!store::AtomicReplace(staged, to)) {
        store::RemoveFileQuietly(staged);
        return false;
    }
    return true;
}
