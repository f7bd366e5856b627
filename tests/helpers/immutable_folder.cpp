#include "tests/helpers/immutable_folder.h"

#include <windows.h>

#include "tests/helpers/wait_until.h"
#include "toolkit/handles.h"

namespace {
std::string UnixPath(const std::string& path) {
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH] = {};
    if (!toUnix || !::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return {};
    char* unix = toUnix(wide);
    if (!unix) return {};
    std::string result = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return result;
}

// Wine starts a Unix program given by its path on drive Z:, but its handle cannot be waited on,
// so the callers wait for the file or folder itself to change. The Unix path is UTF-8: widened as such,
// it reaches chattr intact.
bool Chattr(const char* flag, const std::string& unixPath) {
    if (unixPath.empty()) return false;
    const std::string command = std::string("Z:\\usr\\bin\\chattr ") + flag + " \"" + unixPath + "\"";
    std::wstring wide(command.size() + 1, L'\0');
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, command.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    if (length == 0) return false;
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return false;
    }
    const KernelHandle process(info.hProcess);
    const KernelHandle thread(info.hThread);
    return true;
}
}  // namespace

bool MarkImmutable(const std::string& path, bool immutable) {
    return Chattr(immutable ? "+i" : "-i", UnixPath(path));
}

bool CanMakeFileIn(const std::string& folder) {
    const std::string probe = folder + "\\immutable-probe.tmp";
    const FileHandle file(::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return static_cast<bool>(file);
}

ImmutableFolder::ImmutableFolder(const std::string& folder) : folder_(folder) {
    set_ = MarkImmutable(folder_, true) && WaitUntil([&] { return !CanMakeFileIn(folder_); }, 5000);
}

ImmutableFolder::~ImmutableFolder() {
    if (MarkImmutable(folder_, false)) (void)WaitUntil([&] { return CanMakeFileIn(folder_); }, 5000);
}
