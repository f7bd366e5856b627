#pragma once
// Small file-system helpers over ANSI (GBK) paths. On Windows they use the "A" functions, so
// Chinese file names in the system code page work; natively they use POSIX.
#include <cstddef>
#include <string>

[[nodiscard]] bool FileExists(const std::string& path);
[[nodiscard]] bool FolderExists(const std::string& path);
[[nodiscard]] bool CreateFolder(const std::string& path);
[[nodiscard]] bool WriteWholeFile(const std::string& path, const std::string& bytes);
// False when the file cannot be read; `bytes` is then empty.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& bytes);
// The same for a file of at most `maxBytes`; a larger one is not read past that and gives false.
[[nodiscard]] bool ReadWholeFileUpTo(const std::string& path, std::string& bytes, size_t maxBytes);
