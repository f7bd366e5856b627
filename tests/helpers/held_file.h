#pragma once
// A file held the way another program might hold it, so that writes to it fail.
#include <string>

#include "toolkit/handles.h"

// The file open for reading, sharing it for reading only: others can still open and read it, but
// nobody can open it for writing, or replace it, until this goes out of scope.
class FileHeldForReading {
public:
    explicit FileHeldForReading(const std::string& path);

    [[nodiscard]] bool Held() const { return static_cast<bool>(file_); }

private:
    FileHandle file_;
};
