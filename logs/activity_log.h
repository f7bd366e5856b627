#pragma once
// Counting and logging what the monitors did.
#include <windows.h>

#include <string>

#include "logs/log_tables.h"

// Appends (now, second, third) to the kind's log; the home-page log takes the first two. A log
// file that is missing, or so damaged that it does not open, is replaced by a new empty log first
// (the damaged one kept as "<file>.bad"); a log that still cannot be opened drops the record
// silently. Returns the record's number in the log, 0 when it was not added.
int AppendLogRecord(LogKind kind, const std::string& second, const std::string& third = {});

// A monitor's count of its actions as the program holds it, the text stored under "记录数量", and
// the label that shows it. The count is never read back from the label.
class ActionCount {
public:
    explicit ActionCount(HWND label = nullptr) : label_(label) {}
    [[nodiscard]] const std::string& Value() const { return value_; }
    // Holds `value` and shows it on the label.
    void Show(const std::string& value);

private:
    HWND label_;
    std::string value_;
};

// After a monitor's action: unless the kind's "不记录..." switch is exactly "1", logs the action,
// then writes the count's number plus one to "记录数量" and shows it once it is stored. A count at
// its largest value stays there. Killed in between, the log is one record ahead.
void CountAction(LogKind kind, ActionCount& count, const std::string& second, const std::string& third = {});

// Empties the log and sets its count to "0" in the settings file and on the label.
void ClearLog(LogKind kind, ActionCount& count);

// Start-up: the count is the stored one ("0" is written first when there is no settings file).
void ShowCountAtStartup(LogKind kind, ActionCount& count);

std::string LogTimeTextNow();
