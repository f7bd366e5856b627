// The store's only contact with the file system: positioned reads and writes on one handle, and an
// atomic replace. ANSI (GBK) paths on Windows, plain bytes on POSIX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace store {

enum class FileAccess { ReadWrite, ReadOnly };

class File {
public:
    File() = default;
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    // Regular files only: a folder in place of a file fails.
    [[nodiscard]] bool OpenExisting(const std::string& path, FileAccess access);
    // Creates the file, or empties an existing one.
    [[nodiscard]] bool CreateAlways(const std::string& path);
    bool IsOpen() const { return handle_ != kInvalid; }
    void Close();

    // All of [offset, offset + size) or false.
    [[nodiscard]] bool ReadAt(uint64_t offset, void* data, size_t size) const;
    [[nodiscard]] bool WriteAt(uint64_t offset, const void* data, size_t size);
    [[nodiscard]] bool Size(uint64_t& size) const;
    // Down to the disk: used before a replace, never on appends.
    [[nodiscard]] bool Sync();

private:
    static constexpr intptr_t kInvalid = -1;  // INVALID_HANDLE_VALUE and a closed descriptor alike
    intptr_t handle_ = kInvalid;
};

// Puts `from` in place of `to` in one step: a reader sees the old file or the new one, never a mix.
// Every handle on `to` must be closed first (Windows refuses to replace an open file).
[[nodiscard]] bool AtomicReplace(const std::string& from, const std::string& to);
void RemoveFileQuietly(const std::string& path);
// Removes every file in the folder of `path` whose name ends in `suffix` (not folders).
void RemoveFilesBesideEndingWith(const std::string& path, const std::string& suffix);
// Bytes from the system's random source (salts), or failing that from the clock and the process.
void FillRandom(void* out, size_t size);
// An absolute path with "." and ".." resolved, so one file is known by one name.
[[nodiscard]] bool MakeFullPath(const std::string& path, std::string& full);

}  // namespace store
