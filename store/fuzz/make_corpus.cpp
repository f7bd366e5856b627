// Writes the fuzzer's seed tables into the folder given on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "store/table_store.h"

namespace {

// Creates the table, opens it (which makes it current), then appends every record in order. The
// steps after that run in a set order: first record 1 is marked deleted, then the password is set.
// Deleting needs at least one record, so `deleteFirst` with no records fails. Returns false at the
// first failing step.
bool MakeTable(const std::string& path, const std::vector<FieldSpec>& fields,
               const std::vector<std::vector<FieldValue>>& records, const std::string& password, bool deleteFirst) {
    if (!CreateTable(path, fields) || !OpenTable(path)) return false;
    for (const auto& r : records) {
        if (!AddRecord(r)) return false;
    }
    if (deleteFirst && (!GoToRecord(1) || !DeleteRecord())) return false;
    if (!password.empty() && !SetTablePassword(password)) return false;
    CloseTable(path);
    return true;
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 when a table could not be written, 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_corpus_gen <folder>\n");
        return 2;
    }
    // Each table name is appended straight to this folder.
    const std::string folder = std::string(argv[1]) + "/";
    const std::vector<FieldSpec> log = {
        {"time", FieldType::Text, 512}, {"title", FieldType::Text, 512}, {"class", FieldType::Text, 512}};
    // Every field of `state` except `page` is a Bool, so this seed mixes true and false values
    // with one text field.
    const std::vector<FieldSpec> state = {{"popup", FieldType::Bool, 20}, {"process", FieldType::Bool, 20},
                                          {"home", FieldType::Bool, 20},  {"page", FieldType::Text, 512},
                                          {"lock", FieldType::Bool, 20},  {"web", FieldType::Bool, 20}};
    // The `note` field holds only 8 bytes, so the longer value given below reaches the store's
    // size handling.
    const std::vector<FieldSpec> web = {{"name", FieldType::Text, 512},
                                        {"url", FieldType::Text, 512},
                                        {"count", FieldType::Int, 20},
                                        {"note", FieldType::Text, 8}};
    // The && chain stops at the first table that fails, and the tables after it are not written.
    // The seeds cover an empty table and three records that include non-ASCII bytes and an empty
    // text. They also cover a protected one-record table, a table whose first record is marked
    // deleted, and a protected table.
    const bool ok =
        MakeTable(folder + "empty_log", log, {}, "", false) &&
        MakeTable(folder + "log_three", log,
                  {{"2024-01-02 03:04:05", "title", "class"},
                   {"2024-01-02 03:04:06", "t", "c"},
                   {"2024-01-02 03:04:07", "\xb5\xaf\xb4\xb0", ""}},
                  "", false) &&
        MakeTable(folder + "state", state, {{false, true, false, "http://a.b/", true, false}}, kTablePassword, false) &&
        MakeTable(folder + "web_deleted", web,
                  {{"a", "b", int32_t{-5}, "cut to eight bytes"}, {"c", "d", int32_t{7}, ""}}, "", true) &&
        MakeTable(folder + "web_protected", web, {{"a", "b", int32_t{1}, "n"}}, kTablePassword, false);
    if (!ok) {
        // StoreError still holds the code left by the store call that failed.
        std::fprintf(stderr, "could not write the seed tables (error %d)\n", StoreError());
        return 1;
    }
    return 0;
}
