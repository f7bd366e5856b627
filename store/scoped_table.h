#pragma once
// A table opened for one operation and closed however the operation ends.
#include <string>

#include "store/table_store.h"

class ScopedTable {
public:
    // Opens the table, which becomes the current one.
    explicit ScopedTable(std::string path, const std::string& password = {});
    ~ScopedTable();
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] const std::string& Path() const { return path_; }
    // Makes the table current again after other tables were used in between; false when it is
    // not open.
    [[nodiscard]] bool Select() const;
    // Closes it early; nothing is left to do at the end of the scope.
    void Close();

private:
    std::string path_;
    bool open_;
};
