#pragma once
#include <string>

std::string SkinIniPath();
// "\Skin" with the built-in image and an empty "\Skin\Skin.ini", when the folder is missing.
void CreateSkinFolderIfMissing();
// When "皮肤文件" names no existing file, writes the built-in image again and selects it.
// Returns the path of the skin image to draw with.
std::string EnsureSkinFile();
