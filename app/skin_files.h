#pragma once
// The skin image every window is drawn over: "\Skin\Skin.ini" names it.
#include <string>

std::string SkinIniPath();
// "\Skin" with the built-in image and an empty "\Skin\Skin.ini", when the folder is missing.
void CreateSkinFolderIfMissing();
// When "皮肤文件" names no file, or one that is not an image that can be drawn, writes the
// built-in image again and selects it. Returns the path of the skin image to draw with.
std::string EnsureSkinFile();
// The skin image named now; windows opened after start-up are drawn over it as it is.
[[nodiscard]] std::string CurrentSkinFile();

enum class SkinChoice {
    Stored,
    NotAnImage,  // unreadable, not an image, or too large; nothing changed
    NotSaved,    // "\Skin\Skin.ini" could not be written; nothing changed
};
// Makes the image file the skin of every window from now on. `bytes` receives the file.
[[nodiscard]] SkinChoice StoreSkinFile(const std::string& path, std::string& bytes);
// The folder the custom-image dialog last showed ("记录路径"), and storing it.
[[nodiscard]] std::string LastSkinFolder();
[[nodiscard]] bool StoreLastSkinFolder(const std::string& folder);
