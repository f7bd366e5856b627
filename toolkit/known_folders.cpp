/*
 * Looks up a folder by a numeric code that indexes kFolders. Codes below kFirstEnvironmentCode
 * read the named value from the Explorer Shell Folders registry key and expand any environment
 * references in it, while the rest read the environment variable of that name. Each result is
 * paired with its table entry's label.
 */
#include "toolkit/known_folders.h"

#include <windows.h>

#include <array>
#include <cstring>

#include "toolkit/registry.h"

namespace {
struct FolderSource {
    const char* name;
    const char* label;
};

// Entries from "temp" (code 16) on are environment variable names; inserting a row shifts every
// later code.
constexpr int kFirstEnvironmentCode = 16;
constexpr std::array<FolderSource, 23> kFolders{{
    {"Personal", "我的文档"},
    {"Favorites", "我的收藏夹"},
    {"Desktop", "系统桌面"},
    {"Fonts", "系统字体"},
    {"Start Menu", "开始菜单组"},
    {"Programs", "程序菜单组"},
    {"Startup", "启动菜单组"},
    {"My Music", "我的音乐"},
    {"My Pictures", "我的图片"},
    {"My Video", "我的视频"},
    {"Cache", "IE临时文件"},
    {"Cookies", "Cookies目录"},
    {"History", "历史记录"},
    {"NetHood", "NetHood目录"},
    {"SendTo", "发送到目录"},
    {"temp", "临时文件"},
    {"SystemDrive", "系统盘"},
    {"SystemRoot", "系统目录"},
    {"ProgramFiles", "程序安装目录"},
    {"CommonProgramFiles", "公用程序目录"},
    {"USERPROFILE", "当前用户目录"},
    {"ALLUSERSPROFILE", "所有用户目录"},
    {"APPDATA", "APPDATA目录"},
}};

// Wine reports the needed length in characters, not bytes: room for two bytes a character, and
// the result is measured, not trusted.
std::string ExpandEnvironment(const std::string& text) {
    const DWORD needed = ::ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (needed == 0) return text;
    // Twice the reported count plus one: a report of 10 gives a 21-byte buffer.
    std::string expanded(needed * 2 + 1, '\0');
    if (::ExpandEnvironmentStringsA(text.c_str(), expanded.data(), static_cast<DWORD>(expanded.size())) == 0) return text;
    // The buffer started zeroed, so the first NUL ends the expanded text and the unused tail is
    // dropped.
    expanded.resize(expanded.find('\0'));
    return expanded;
}

std::string ShellFolder(const char* name) {
    const RegKeyHandle key =
        OpenUserKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", KEY_QUERY_VALUE);
    const std::optional<std::string> value = key ? ReadRegistryValue(key.Get(), name) : std::nullopt;
    return value ? ExpandEnvironment(*value) : "未找到";
}

// Wine's GetEnvironmentVariableA cuts a value with double-byte characters short, so the value is
// read wide and converted to the ANSI code page.
std::string EnvironmentFolder(const char* name) {
    // Widens byte by byte, which holds for the ASCII names in kFolders.
    const std::wstring wideName(name, name + std::strlen(name));
    const DWORD needed = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (needed == 0) return {};
    std::wstring wide(needed, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), wide.data(), needed);
    // A length of needed or more means the variable grew between the two calls; that gives "" like
    // a missing variable.
    if (length == 0 || length >= needed) return {};
    // A failed conversion gives 0 bytes and so an empty string.
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string value(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(length), value.data(), bytes, nullptr, nullptr);
    return value;
}
}  // namespace

SpecialFolder SpecialFolderPath(int code) {
    if (code < 1 || code > static_cast<int>(kFolders.size())) {
        ::MessageBoxA(nullptr, "取特定目录提供的参数错误", "信息", MB_OK | MB_ICONINFORMATION);
        return {};
    }
    // Code 1 is kFolders[0].
    const FolderSource& source = kFolders[code - 1];
    const std::string path = code < kFirstEnvironmentCode ? ShellFolder(source.name) : EnvironmentFolder(source.name);
    return {path, source.label};
}
