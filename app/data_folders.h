#pragma once

// The folders beside the executable and their default files. Each folder is tested on its own;
// an existing folder is left alone, so a deleted file inside it is not rebuilt here.
void CreateDataFoldersIfMissing();
