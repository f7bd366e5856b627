#pragma once
#include <string>

struct SpecialFolder {
    std::string path;   // "未找到" when a shell folder is not recorded
    std::string label;  // e.g. "当前用户目录"
};

// Folder by code 1 to 23: 1-15 from the user's shell folders, 16-23 from the environment.
// Any other code tells the user and gives an empty result.
SpecialFolder SpecialFolderPath(int code);
