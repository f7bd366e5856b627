// The record table store: typed, field-named record files with a current table and, in each open
// table, a current record. Used only from the GUI thread. Result codes of the last operation are in
// StoreError(); their values are listed in store/store_errors.h.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

enum class FieldType : int32_t { Int = 3, Bool = 7, Text = 10 };  // codes are stored in the file

// width: the longest Text the field holds, in bytes (GBK); longer text is cut at a character
// boundary.
struct FieldSpec {
    std::string name;
    FieldType type = FieldType::Text;
    int32_t width = 20;
};

// monostate = "no value": AddRecord stores the field type's zero, ModifyRecord keeps the field.
using FieldValue = std::variant<std::monostate, int32_t, bool, std::string>;

inline constexpr char kTablePassword[] = "ojwbg@jcea";

int StoreError();

// Creates (or atomically replaces) the file with these fields, no records and no password.
[[nodiscard]] bool CreateTable(const std::string& path, const std::vector<FieldSpec>& fields);
// A file without a password opens whatever password is given. A file that lost its tail, or
// holds a record that does not read back, opens with the whole records it has; the first change
// then rewrites it with those, after keeping the damaged file as "<path>.bad" (an older copy of
// that name is replaced). A file whose header or commit slots are damaged does not open.
[[nodiscard]] bool OpenTable(const std::string& path, const std::string& password = {});
void CloseTable(const std::string& path);
// Renames a file that does not open because it is damaged to "<path>.bad" (replacing an older
// one), so that a new table can take its place. Refused for a file that opens, whatever its
// password, and for an open table.
[[nodiscard]] bool SetDamagedTableAside(const std::string& path);
void CloseAllTables();
// Makes an open table current again; its current record is where it was left.
[[nodiscard]] bool SelectTable(const std::string& path);
// An empty password removes the protection; "?" is refused.
[[nodiscard]] bool SetTablePassword(const std::string& password);

int RecordCount();
// The current table's fields, in order; empty when there is no current table.
std::vector<FieldSpec> TableFields();
// 0 when there is no current table or the table has no records.
int CurrentRecordNumber();
void GoToFirstRecord();
// Out of range: false, and the current record stays where it was.
[[nodiscard]] bool GoToRecord(int number);
[[nodiscard]] bool SkipRecords(int count = 1);

// The new record becomes the current record. A value of the wrong kind refuses the whole record.
[[nodiscard]] bool AddRecord(const std::vector<FieldValue>& values);
[[nodiscard]] bool ModifyRecord(const std::vector<FieldValue>& values);
[[nodiscard]] bool DeleteRecord();
[[nodiscard]] bool PurgeDeletedRecords();
[[nodiscard]] bool ClearTable();

FieldValue ReadField(int fieldNumber);  // 1-based
std::string ReadText(int fieldNumber);  // "" if the field is not Text
bool ReadBool(int fieldNumber);         // false if the field is not Bool
int32_t ReadInt(int fieldNumber);       // 0 if the field is not Int
