/*
 * Keeps the chosen skin image's path in "\Skin\Skin.ini", falling back to a built-in image written
 * out of the program's resources. EnsureSkinFile checks the stored path at start-up and restores
 * the default when it fails. StoreSkinFile checks a candidate image before recording it. A path
 * counts only if the file reads within kMaxImageFileBytes and decodes.
 */
#include "app/skin_files.h"

#include "app/embedded_resource.h"
#include "app/resources/resource_ids.h"
#include "toolkit/decoded_image.h"
#include "toolkit/files.h"
#include "toolkit/ini_file.h"
#include "toolkit/run_folder.h"

namespace {
constexpr char kSkinSection[] = "软件皮肤";
constexpr char kSkinFileKey[] = "皮肤文件";
constexpr char kLastFolderKey[] = "记录路径";

std::string DefaultSkinPath() { return RunPath("\\Skin\\default.png"); }

bool WriteBuiltInSkin() { return WriteWholeFile(DefaultSkinPath(), ResourceBytes(IDR_DEFAULT_SKIN)); }

// Read whole and decoded: a skin that cannot be drawn would leave every window blank. Its header
// is checked before the decode, so a picture too large to hold is never decoded.
bool ReadDrawableImage(const std::string& path, std::string& bytes) {
    return ReadWholeFileUpTo(path, bytes, kMaxImageFileBytes) && DecodeImage(bytes) != nullptr;
}
}  // namespace

std::string SkinIniPath() { return RunPath("\\Skin\\Skin.ini"); }

void CreateSkinFolderIfMissing() {
    const std::string folder = RunPath("\\Skin");
    // An existing folder is left untouched, even if its ini or default image is gone; a folder
    // that cannot be created is not seeded.
    if (FolderExists(folder) || !CreateFolder(folder)) return;
    (void)WriteBuiltInSkin();
    (void)WriteIniText(SkinIniPath(), kSkinSection, kSkinFileKey, "");
    (void)WriteIniText(SkinIniPath(), kSkinSection, kLastFolderKey, "");
}

std::string EnsureSkinFile() {
    const std::string current = ReadIniText(SkinIniPath(), kSkinSection, kSkinFileKey);
    std::string bytes;
    // Empty, missing, unreadable and undecodable paths all fall through to the built-in image; the
    // write results are ignored, so the default path is returned whether or not the writes
    // succeeded.
    if (!current.empty() && FileExists(current) && ReadDrawableImage(current, bytes)) return current;
    (void)WriteBuiltInSkin();
    (void)WriteIniText(SkinIniPath(), kSkinSection, kSkinFileKey, DefaultSkinPath());
    return DefaultSkinPath();
}

std::string CurrentSkinFile() { return ReadIniText(SkinIniPath(), kSkinSection, kSkinFileKey); }

SkinChoice StoreSkinFile(const std::string& path, std::string& bytes) {
    // The ini is written only after the image proves drawable, so a rejected file leaves the
    // current skin as it was.
    if (path.empty() || !ReadDrawableImage(path, bytes)) return SkinChoice::NotAnImage;
    return WriteIniText(SkinIniPath(), kSkinSection, kSkinFileKey, path) ? SkinChoice::Stored : SkinChoice::NotSaved;
}

std::string LastSkinFolder() { return ReadIniText(SkinIniPath(), kSkinSection, kLastFolderKey); }

bool StoreLastSkinFolder(const std::string& folder) {
    return WriteIniText(SkinIniPath(), kSkinSection, kLastFolderKey, folder);
}
