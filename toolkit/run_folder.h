#pragma once
#include <string>

// The folder that holds the executable, without a trailing "\".
std::string RunFolder();
// The executable's own file name, e.g. "Pelvane.exe".
std::string ExeFileName();
// RunFolder() followed by a relative path that starts with "\".
std::string RunPath(const char* relative);
