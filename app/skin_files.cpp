#include "app/skin_files.h"

#include "app/embedded_resource.h"
#include "app/resources/resource_ids.h"
#include "toolkit/run_folder.h"
#include "toolkit/ini_file.h"
#include "toolkit/files.h"

namespace {
constexpr char kSkinSection[] = "软件皮肤";
constexpr char kSkinFileKey[] = "皮肤文件";
constexpr char kLastFolderKey[] = "记录路径";

std::string DefaultSkinPath() { return RunPath("\\Skin\\default.png"); }

bool WriteBuiltInSkin() { return WriteWholeFile(DefaultSkinPath(), ResourceBytes(IDR_DEFAULT_SKIN)); }
}  // namespace

std::string SkinIniPath() { return RunPath("\\Skin\\Skin.ini"); }

void CreateSkinFolderIfMissing() {
    const std::string folder = RunPath("\\Skin");
    if (FolderExists(folder) || !CreateFolder(folder)) return;
    (void)WriteBuiltInSkin();
    (void)WriteIniText(SkinIniPath(), kSkinSection, kSkinFileKey, "");
    (void)WriteIniText(SkinIniPath(), kSkinSection, kLastFolderKey, "");
}

std::string EnsureSkinFile() {
    const std::string current = ReadIniText(SkinIniPath(), kSkinSection, kSkinFileKey);
    if (!current.empty() && FileExists(current)) return current;
    (void)WriteBuiltInSkin();
    (void)WriteIniText(SkinIniPath(), kSkinSection, kSkinFileKey, DefaultSkinPath());
    return DefaultSkinPath();
}
