#pragma once

// The folders beside the executable and their default files. Each folder is tested on its own;
// an existing folder is left alone, so a deleted file inside it is not rebuilt here.
void CreateDataFoldersIfMissing();

// A run folder where no file can be made (a zip unpacked under Program Files, a read-only share)
// would keep no rule and no setting: says so once, with the folder's path, before anything is made.
void WarnIfRunFolderUnwritable();
