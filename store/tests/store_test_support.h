// Temporary folders and raw file bytes for the store's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/table_store.h"

namespace store_test {

// A fresh folder under the system's temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);
void RemoveFile(const std::string& path);
bool MakeFolder(const std::string& path);

// prefix + number; spelled out because GCC 12 warns falsely (-Wrestrict) on "text" + std::string.
std::string Numbered(const std::string& prefix, int number);

// The shapes the program uses: three log texts, and a seven-field popup rule.
std::vector<FieldSpec> LogFields();
std::vector<FieldSpec> RuleFields();

}  // namespace store_test
