/*
 * Opens the file for reading, sharing read access only, so writers are shut out.
 */
#include "tests/helpers/held_file.h"

#include <windows.h>

FileHeldForReading::FileHeldForReading(const std::string& path)
    : file_(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr)) {}
