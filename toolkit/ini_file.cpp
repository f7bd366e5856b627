#include "toolkit/ini_file.h"

#include <windows.h>

#include "toolkit/handles.h"
#include "toolkit/ini_text.h"

namespace {
enum class ReadResult { Read, Missing, Failed };

// Shared for delete too, so a reader never stops a writer's rename (on Windows).
ReadResult ReadIniFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::Missing : ReadResult::Failed;
    }
    char buffer[16 * 1024];
    DWORD got = 0;
    while (::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
        if (got == 0) return ReadResult::Read;
        bytes.append(buffer, got);
    }
    return ReadResult::Failed;
}

bool WriteFlushed(const std::string& path, const std::string& bytes) {
    // No sharing: a second writer using the same temporary file fails instead of mixing its bytes in.
    const FileHandle file(
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    if (!bytes.empty() && (!::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
                           written != bytes.size())) {
        return false;
    }
    return ::FlushFileBuffers(file.Get()) != 0;
}

// The rename fails while another handle has the target open (a reader elsewhere), so try again
// for a moment before giving up.
bool ReplaceWith(const std::string& temporary, const std::string& path) {
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = ::GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
        ::Sleep(10);
    }
    return false;
}
}  // namespace

std::string ReadIniText(const std::string& path, const char* section, const char* key) {
    // The file is read afresh each time: Wine's profile cache could otherwise hand back the value
    // of a file that has since been replaced.
    std::string bytes;
    if (ReadIniFile(path, bytes) != ReadResult::Read) return {};
    return IniValue(bytes, section, key);
}

// The file is never rewritten in place: the new text goes to a file beside it that then replaces it
// in one rename, so a crash at any moment leaves either the old file or the new one whole.
bool WriteIniText(const std::string& path, const char* section, const char* key, const std::string& value) {
    std::string before;
    const ReadResult read = ReadIniFile(path, before);
    if (read == ReadResult::Failed) return false;  // writing now would lose what we could not read
    const std::string after = IniTextWithValue(before, section, key, value);
    if (read == ReadResult::Read && after == before) return true;

    const std::string temporary = path + ".tmp";
    if (WriteFlushed(temporary, after) && ReplaceWith(temporary, path)) return true;
    ::DeleteFileA(temporary.c_str());
    return false;
}
