/*
 * Implements the file helpers once per platform: on Windows through attribute queries and
 * CreateDirectoryA, elsewhere through stat and mkdir. Whole-file reads and writes use stdio on
 * both. Each stdio handle is held by a unique_ptr whose deleter closes it, so every early return
 * still closes the file. ReadWholeFile is ReadWholeFileUpTo with no real limit.
 */
#include "toolkit/files.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

#ifdef _WIN32
bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::string& path) { return ::CreateDirectoryA(path.c_str(), nullptr) != 0; }
#else
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }
#endif

// msvcrt's fopen takes ANSI names, so GBK paths work here too.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    // "wb" truncates an existing file at once, so a write that fails partway leaves a shortened
    // file behind.
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    // Empty content skips fwrite, so the call still leaves an empty file and succeeds.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
    // fflush reports errors of data still held in the stdio buffer.
    return std::fflush(file.get()) == 0;
}

// SIZE_MAX as the limit means the size check in ReadWholeFileUpTo can never fail.
bool ReadWholeFile(const std::string& path, std::string& bytes) { return ReadWholeFileUpTo(path, bytes, SIZE_MAX); }

bool ReadWholeFileUpTo(const std::string& path, std::string& bytes, size_t maxBytes) {
    bytes.clear();
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    char buffer[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        // Written as a subtraction so a limit of SIZE_MAX cannot overflow; bytes.size() never
        // exceeds maxBytes here. Example: limit 100, 90 held, 20 more read: 20 > 10, so the result
        // is false and empty.
        if (got > maxBytes - bytes.size()) {
            bytes.clear();
            return false;
        }
        bytes.append(buffer, got);
    }
    // The loop ends on end of file or on an error; ferror tells the two apart.
    return std::ferror(file.get()) == 0;
}
