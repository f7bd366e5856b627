#include "app/data_folders.h"

#include "toolkit/run_folder.h"
#include "app/settings.h"
#include "toolkit/settings_file.h"
#include "app/skin_files.h"
#include "logs/log_tables.h"
#include "toolkit/files.h"

void CreateDataFoldersIfMissing() {
    const std::string config = RunPath("\\config");
    if (!FolderExists(config) && CreateFolder(config)) (void)WriteSettingsTemplate(SettingsPath());

    const std::string log = RunPath("\\log");
    if (!FolderExists(log) && CreateFolder(log)) CreateLogTablesIfMissing(RunFolder());

    CreateSkinFolderIfMissing();
}
