#pragma once
// What the process and web-page monitor tests share: the main window's hidden rule list with its
// count label, and the run folder's settings file and logs as the main window leaves them.
#include <windows.h>

#include <string>
#include <vector>

#include "logs/activity_log.h"
#include "logs/log_tables.h"
#include "toolkit/handles.h"

using RowCells = std::vector<std::string>;

// A hidden report list whose first column "编号" holds the row number, and a label showing "0".
class RuleListWindow {
public:
    explicit RuleListWindow(const std::vector<std::string>& columns);
    RuleListWindow(const RuleListWindow&) = delete;
    RuleListWindow& operator=(const RuleListWindow&) = delete;

    [[nodiscard]] HWND List() const { return list_; }
    [[nodiscard]] HWND CountLabel() const { return label_; }
    // The count the label shows.
    [[nodiscard]] ActionCount& Counter() { return count_; }
    // Replaces every row; a row's cells fill the columns after "编号".
    void SetRows(const std::vector<RowCells>& rows);
    void SetCount(const std::string& text);
    [[nodiscard]] std::string Count() const;

private:
    WindowHandle parent_;
    HWND list_ = nullptr;
    HWND label_ = nullptr;
    ActionCount count_;
};

struct LogRecord {
    std::string time;
    std::string second;
    std::string third;
};

// This test program's folder as the run folder: a fresh "\config\config.ini" from the template
// and empty log tables, removed again at the end.
class RunFolderFiles {
public:
    RunFolderFiles();
    ~RunFolderFiles();
    RunFolderFiles(const RunFolderFiles&) = delete;
    RunFolderFiles& operator=(const RunFolderFiles&) = delete;

    [[nodiscard]] bool Ready() const { return ready_; }
    // The kind's counter key in "记录数量".
    [[nodiscard]] static std::string StoredCount(LogKind kind);
    [[nodiscard]] static std::vector<LogRecord> LogRecords(LogKind kind);

private:
    bool ready_ = false;
};
