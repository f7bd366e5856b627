// The store's global state: the open tables, the current one and the last result code. Only the
// GUI thread calls in, so there is no locking.
#include "store/table_store.h"

#include <algorithm>
#include <memory>

#include "store/gbk_text.h"
#include "store/store_errors.h"
#include "store/table_file.h"

namespace {

// One open table. The unique_ptr keeps the Table at a fixed address while the vector grows or
// shifts, so `current` and pointers taken before a push_back stay valid.
struct OpenEntry {
    std::string key;  // full path with ASCII letters folded: one file, one entry
    std::unique_ptr<store::Table> table;
};

// `current` is either null or points at the Table of one entry in `tables`. It must be cleared
// before that entry is erased. `error` holds the code of the last operation.
struct StoreState {
    std::vector<OpenEntry> tables;
    store::Table* current = nullptr;
    int error = kStoreOk;
};

// A function-local static, built on the first call and shared by every function in this file.
StoreState& State() {
    static StoreState state;
    return state;
}

// Stores the code for StoreError and turns it into the bool result. For example,
// Finish(kStoreAlreadyOpen) records that code and returns false.
bool Finish(int code) {
    State().error = code;
    return code == kStoreOk;
}

// The current table, or null with StoreError set to "no current table".
store::Table* Current() {
    StoreState& s = State();
    if (s.current == nullptr) s.error = kStoreNoTable;
    return s.current;
}

// The key is the folded full path. When MakeFullPath fails, this returns false and each caller
// reports its own code (kStoreCannotOpen or kStoreNotOpen).
bool KeyOf(const std::string& path, std::string& full, std::string& key) {
    if (!store::MakeFullPath(path, full)) return false;
    key = store::FoldAsciiCaseGbk(full);
    return true;
}

// Linear search by exact key that returns end() when the file is not open. Any push_back or erase
// on `tables` makes the iterator useless.
std::vector<OpenEntry>::iterator FindOpen(const std::string& key) {
    auto& tables = State().tables;
    return std::find_if(tables.begin(), tables.end(), [&](const OpenEntry& e) { return e.key == key; });
}

}  // namespace

int StoreError() { return State().error; }

bool CreateTable(const std::string& path, const std::vector<FieldSpec>& fields) {
    std::string full;
    std::string key;
    if (!KeyOf(path, full, key)) return Finish(kStoreCannotOpen);
    // Replacing the file under an open table would leave that table reading another file.
    if (FindOpen(key) != State().tables.end()) return Finish(kStoreAlreadyOpen);
    return Finish(store::CreateTableFile(full, fields));
}

bool OpenTable(const std::string& path, const std::string& password) {
    std::string full;
    std::string key;
    if (!KeyOf(path, full, key)) return Finish(kStoreCannotOpen);
    if (FindOpen(key) != State().tables.end()) return Finish(kStoreAlreadyOpen);
    // The Table is opened before it joins the list. A failed Open just drops it, leaving `tables`,
    // `current` and the earlier tables untouched.
    auto table = std::make_unique<store::Table>();
    if (const int status = table->Open(full, password); status != kStoreOk) return Finish(status);
    // table.get() is taken before the move. The move hands over the pointer, not the Table, so
    // `current` still points at it afterwards.
    State().current = table.get();
    State().tables.push_back(OpenEntry{key, std::move(table)});
    return Finish(kStoreOk);
}

// The probe opens on its own with an empty password. kStoreOk or kStoreWrongPassword become
// kStoreNotDamaged, any other failure is passed on, and only kStoreDamaged goes on to the rename.
bool SetDamagedTableAside(const std::string& path) {
    std::string full;
    std::string key;
    if (!KeyOf(path, full, key)) return Finish(kStoreCannotOpen);
    if (FindOpen(key) != State().tables.end()) return Finish(kStoreAlreadyOpen);
    // Only what the store cannot read goes: a table behind a password is somebody's data.
    store::Table probe;
    const int status = probe.Open(full, {});
    if (status != kStoreDamaged)
        return Finish(status == kStoreOk || status == kStoreWrongPassword ? kStoreNotDamaged : status);
    return Finish(store::AtomicReplace(full, store::DamagedCopyPath(full)) ? kStoreOk : kStoreIoError);
}

// Closing cannot fail. An unresolvable path or a table that is not open is ignored, and StoreError
// is reset to kStoreOk either way.
void CloseTable(const std::string& path) {
    std::string full;
    std::string key;
    StoreState& s = State();
    if (KeyOf(path, full, key)) {
        const auto it = FindOpen(key);
        if (it != s.tables.end()) {
            // `current` is cleared before the erase destroys the Table, so it never points at a
            // freed table.
            if (s.current == it->table.get()) s.current = nullptr;
            s.tables.erase(it);
        }
    }
    s.error = kStoreOk;
}

void CloseAllTables() {
    StoreState& s = State();
    s.current = nullptr;
    s.tables.clear();
    s.error = kStoreOk;
}

// An unresolvable path is reported as kStoreNotOpen, since such a path cannot name an open table
// either.
bool SelectTable(const std::string& path) {
    std::string full;
    std::string key;
    if (!KeyOf(path, full, key)) return Finish(kStoreNotOpen);
    const auto it = FindOpen(key);
    if (it == State().tables.end()) return Finish(kStoreNotOpen);
    State().current = it->table.get();
    return Finish(kStoreOk);
}

// With no current table, Current() has already set kStoreNoTable and the && stops before Finish,
// so that code stays. The same pattern is used by the functions below.
bool SetTablePassword(const std::string& password) {
    store::Table* t = Current();
    return t != nullptr && Finish(t->SetPassword(password));
}

// The getters below get no code from the Table, so Finish(kStoreOk) clears whatever error the
// previous call left.
int RecordCount() {
    store::Table* t = Current();
    if (t == nullptr) return 0;
    Finish(kStoreOk);
    return static_cast<int>(t->Count());
}

std::vector<FieldSpec> TableFields() {
    store::Table* t = Current();
    if (t == nullptr) return {};
    Finish(kStoreOk);
    return t->Fields();
}

int CurrentRecordNumber() {
    store::Table* t = Current();
    if (t == nullptr) return 0;
    Finish(kStoreOk);
    return static_cast<int>(t->Position());
}

void GoToFirstRecord() {
    store::Table* t = Current();
    if (t == nullptr) return;
    t->GoToFirst();
    Finish(kStoreOk);
}

bool GoToRecord(int number) {
    store::Table* t = Current();
    return t != nullptr && Finish(t->GoTo(number));
}

// Position 0 means no current record, so there is nothing to move from. The target is computed in
// 64 bits, so Position() + count cannot overflow int. For example, position 5 with count -2 gives
// GoTo(3).
bool SkipRecords(int count) {
    store::Table* t = Current();
    if (t == nullptr) return false;
    if (t->Position() == 0) return Finish(kStoreNoRecord);
    return Finish(t->GoTo(int64_t{t->Position()} + count));
}

bool AddRecord(const std::vector<FieldValue>& values) {
    store::Table* t = Current();
    return t != nullptr && Finish(t->Append(values));
}

bool ModifyRecord(const std::vector<FieldValue>& values) {
    store::Table* t = Current();
    return t != nullptr && Finish(t->Modify(values));
}

bool DeleteRecord() {
    store::Table* t = Current();
    return t != nullptr && Finish(t->MarkDeleted());
}

bool PurgeDeletedRecords() {
    store::Table* t = Current();
    return t != nullptr && Finish(t->Purge());
}

bool ClearTable() {
    store::Table* t = Current();
    return t != nullptr && Finish(t->Clear());
}

// With no current table this returns monostate and StoreError is kStoreNoTable. Otherwise
// StoreError is Read's code.
FieldValue ReadField(int fieldNumber) {
    FieldValue value;
    store::Table* t = Current();
    if (t != nullptr) Finish(t->Read(fieldNumber, value));
    return value;
}

namespace {

// Reads a field that is expected to hold a T; anything else gives T's zero and "wrong kind".
template <typename T>
T ReadAs(int fieldNumber) {
    // This relies on ReadField having set StoreError: any failure returns T{} and keeps that code.
    FieldValue value = ReadField(fieldNumber);
    if (StoreError() != kStoreOk) return T{};
    // A stored value of another kind, or monostate, falls through to kStoreWrongKind. For example,
    // ReadText on an Int field gives "".
    if (T* v = std::get_if<T>(&value)) return std::move(*v);
    Finish(kStoreWrongKind);
    return T{};
}

}  // namespace

std::string ReadText(int fieldNumber) { return ReadAs<std::string>(fieldNumber); }
bool ReadBool(int fieldNumber) { return ReadAs<bool>(fieldNumber); }
int32_t ReadInt(int fieldNumber) { return ReadAs<int32_t>(fieldNumber); }
