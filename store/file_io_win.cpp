// rand_s is declared only on request.
#define _CRT_RAND_S
#include <windows.h>
#include <stdlib.h>

#include <vector>

#include "store/file_io.h"

namespace store {
namespace {

// The File keeps its HANDLE as an intptr_t; this turns it back into a HANDLE for the Win32 calls.
HANDLE Native(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Another process (a backup, a copy) may read, write or rename the file while we hold it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ReadFile/WriteFile move at most a DWORD at a time.
constexpr size_t kMaxChunk = 1u << 30;

// Packs a 64-bit position into the two 32-bit halves of an OVERLAPPED so each ReadFile/WriteFile
// names its own position. For example, offset 0x100000010 gives Offset 0x10 and OffsetHigh 1.
// Every other member stays zero.
OVERLAPPED At(uint64_t offset) {
    OVERLAPPED ov{};
    ov.Offset = static_cast<DWORD>(offset);
    ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return ov;
}

}  // namespace

// The source is left holding kInvalid, so only one object ever closes the handle.
File::File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = kInvalid; }

// The self-check matters: without it, Close would close the very handle about to be kept.
File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        other.handle_ = kInvalid;
    }
    return *this;
}

// Resetting to kInvalid lets Close run any number of times, including from the move assignment and
// the open functions.
void File::Close() {
    if (handle_ != kInvalid) CloseHandle(Native(handle_));
    handle_ = kInvalid;
}

// Any handle held before is closed first, so after a failed open the File is always closed.
bool File::OpenExisting(const std::string& path, FileAccess access) {
    Close();
    const DWORD rights = access == FileAccess::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open, as wanted.
    HANDLE h = CreateFileA(path.c_str(), rights, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = reinterpret_cast<intptr_t>(h);
    // A name that opens as a pipe, console or other non-disk object is rejected. Going through
    // Close here leaves handle_ invalid again.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        Close();
        return false;
    }
    return true;
}

// CREATE_ALWAYS truncates an existing file to zero length, or creates it.
bool File::CreateAlways(const std::string& path) {
    Close();
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = reinterpret_cast<intptr_t>(h);
    return true;
}

// Reads in chunks of at most kMaxChunk (1 GiB), advancing the buffer, the remaining size and the
// offset by what each call returned. A call that returns 0 bytes means end of file before `size`
// bytes, and is reported as failure. The caller therefore either gets every byte or false. A size
// of 0 returns true without touching the handle.
bool File::ReadAt(uint64_t offset, void* data, size_t size) const {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const DWORD want = static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk);
        OVERLAPPED ov = At(offset);
        DWORD got = 0;
        if (!ReadFile(Native(handle_), p, want, &got, &ov) || got == 0) return false;
        p += got;
        size -= got;
        offset += got;
    }
    return true;
}

// Mirrors ReadAt. A call that writes 0 bytes ends the loop with false instead of repeating
// forever.
bool File::WriteAt(uint64_t offset, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD want = static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk);
        OVERLAPPED ov = At(offset);
        DWORD put = 0;
        if (!WriteFile(Native(handle_), p, want, &put, &ov) || put == 0) return false;
        p += put;
        size -= put;
        offset += put;
    }
    return true;
}

// On failure `size` keeps whatever value it had.
bool File::Size(uint64_t& size) const {
    LARGE_INTEGER li{};
    if (!GetFileSizeEx(Native(handle_), &li)) return false;
    size = static_cast<uint64_t>(li.QuadPart);
    return true;
}

bool File::Sync() { return FlushFileBuffers(Native(handle_)) != 0; }

// Only access-denied and sharing-violation errors are retried, up to 5 attempts with 20 ms between
// them. Any other error returns false at once. MOVEFILE_WRITE_THROUGH makes the call return only
// after the move has been flushed to disk.
bool AtomicReplace(const std::string& from, const std::string& to) {
    // A virus scanner or indexer may hold the target for a moment without FILE_SHARE_DELETE.
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return false;
        Sleep(20);
    }
    return false;
}

// The result is ignored, so a missing file is not an error.
void RemoveFileQuietly(const std::string& path) { DeleteFileA(path.c_str()); }

// Deletes the regular files in the folder that holds `path` whose long names end with `suffix`.
void RemoveFilesBesideEndingWith(const std::string& path, const std::string& suffix) {
    // The system finds where the name starts: a GBK name may hold the byte of a backslash.
    std::vector<char> full(MAX_PATH * 2);
    char* name = nullptr;
    const DWORD got = GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &name);
    // A return value at least the buffer size means the buffer was too small, and the call gives
    // up quietly. `name` is null when the path ends in a separator, leaving no file-name part.
    if (got == 0 || got >= full.size() || name == nullptr) return;
    // The folder part runs up to where the name starts, so it keeps its trailing backslash.
    const std::string folder(full.data(), name);
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "*" + suffix).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string found = entry.cFileName;
        // The pattern may also match a short 8.3 name: check the long one.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.size() > suffix.size() &&
            found.compare(found.size() - suffix.size(), suffix.size(), suffix) == 0) {
            DeleteFileA((folder + found).c_str());
        }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}

// Each byte is the low byte of one rand_s value. When rand_s fails, byte i instead takes byte i %
// 8 of a performance counter read once before the loop, XORed with the process id.
void FillRandom(void* out, size_t size) {
    auto* p = static_cast<unsigned char*>(out);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    for (size_t i = 0; i < size; ++i) {
        unsigned int value = 0;
        if (rand_s(&value) != 0) {
            value = static_cast<unsigned int>(counter.QuadPart >> (8 * (i % 8))) ^ GetCurrentProcessId();
        }
        p[i] = static_cast<unsigned char>(value);
    }
}

// The first call, with a size of 0, returns the length needed including the terminator. The second
// returns the length without it. A result at least the buffer size means the full path no longer
// fits, and false is returned rather than a cut path. An empty path is rejected before either
// call.
bool MakeFullPath(const std::string& path, std::string& full) {
    if (path.empty()) return false;
    const DWORD need = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (need == 0) return false;
    std::vector<char> buffer(need + 1);
    const DWORD got = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (got == 0 || got >= buffer.size()) return false;
    full.assign(buffer.data(), got);
    return true;
}

}  // namespace store
