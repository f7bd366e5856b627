#include "store/table_import.h"

#include <cstdint>

#include "store/file_io.h"
#include "store/gbk_text.h"

namespace {

bool ReadAll(const std::string& path, std::string& bytes) {
    store::File file;
    uint64_t size = 0;
    if (!file.OpenExisting(path, store::FileAccess::ReadOnly) || !file.Size(size)) return false;
    bytes.assign(static_cast<size_t>(size), '\0');
    return size == 0 || file.ReadAt(0, bytes.data(), bytes.size());
}

// The bytes reach the disk before the caller can put the file anywhere.
bool WriteNew(const std::string& path, const std::string& bytes) {
    store::File file;
    const bool written =
        file.CreateAlways(path) && (bytes.empty() || file.WriteAt(0, bytes.data(), bytes.size())) && file.Sync();
    file.Close();
    if (!written) store::RemoveFileQuietly(path);
    return written;
}

// Not the store's own "<path>.tmp", which a rewrite of the open table may be using.
std::string StagingPathFor(const std::string& path) { return path + ".new"; }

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
                        const TableKind& kind) {
    // Copied first, so that what is checked is what goes in place, whatever happens to the source.
    std::string bytes;
    if (!ReadAll(source, bytes)) return TableImport::Unreadable;
    const std::string staged = StagingPathFor(table);
    if (!WriteNew(staged, bytes)) return TableImport::NotWritten;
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

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    std::string bytes;
    if (!ReadAll(from, bytes)) return false;
    const std::string staged = StagingPathFor(to);
    if (!WriteNew(staged, bytes)) return false;
    if (!store::AtomicReplace(staged, to)) {
        store::RemoveFileQuietly(staged);
        return false;
    }
    return true;
}
