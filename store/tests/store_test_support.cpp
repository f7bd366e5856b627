/*
 * Support for the store's tests. TempFolder makes a uniquely named directory under the system temp
 * folder in its constructor and removes it with its contents in its destructor, and File joins a
 * name to it with the platform's separator. The byte helpers go through stdio, and LogFields and
 * RuleFields give the field lists the tests create tables with.
 */
#include "store/tests/store_test_support.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace store_test {
namespace {

// Test programs run in parallel; the time, the clock and an address tell their folders apart, and
// a taken name only costs another attempt.
std::string UniqueName() {
    // The counter goes up on every call, so two names made in one process within the same second
    // and clock reading still differ.
    static unsigned counter = 0;
    const auto where = reinterpret_cast<uintptr_t>(&counter);
    return "pelvane-store-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(std::clock()) + "-" +
           std::to_string(where % 1000003) + "-" + std::to_string(++counter);
}

}  // namespace

// Only ASCII names go through std::filesystem here: on Windows it reads narrow strings as UTF-8.
TempFolder::TempFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    // Up to 100 attempts. create_directory returns false when the name is taken, and another name
    // is tried; when every attempt fails, path_ stays empty.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const std::filesystem::path candidate = base / UniqueName();
        if (std::filesystem::create_directory(candidate, ec)) path_ = candidate.string();
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing. A folder that was never made is
    // skipped.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::File(const std::string& name) const {
#ifdef _WIN32
    return path_ + "\\" + name;
#else
    return path_ + "/" + name;
#endif
}

// Reads in 4096-byte chunks until fread gives 0. A file that cannot be opened gives an empty
// vector, the same as an empty file.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    uint8_t buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

// True only when every byte was written and fclose succeeded, since buffered data can still fail
// when the file is closed.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// An existing file that cannot be opened for reading also reports false.
bool FileExists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

bool MakeFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::create_directory(path, ec);
}

std::string Numbered(const std::string& prefix, int number) {
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

std::vector<FieldSpec> LogFields() {
    return {{"time", FieldType::Text, 512}, {"title", FieldType::Text, 512}, {"class", FieldType::Text, 512}};
}

std::vector<FieldSpec> RuleFields() {
    std::vector<FieldSpec> fields(7);
    // Builds text1 to text6 as Text fields of width 512, then a final Int field, making seven
    // fields in the order AddRecord gets its values in the copy test.
    for (size_t i = 0; i < 6; ++i) fields[i] = {Numbered("text", static_cast<int>(i) + 1), FieldType::Text, 512};
    fields[6] = {"count", FieldType::Int, 20};
    return fields;
}

}  // namespace store_test
