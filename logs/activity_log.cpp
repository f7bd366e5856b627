#include "logs/activity_log.h"

#include <vector>

#include "logs/activity_listener.h"
#include "logs/hidden_windows.h"
#include "logs/log_time.h"
#include "store/scoped_table.h"
#include "store/store_errors.h"
#include "toolkit/files.h"
#include "toolkit/number_text.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"

namespace {
ActivityListener* listener = nullptr;

// StoreError of the open when the log does not open; kStoreOk once the record was offered, with
// `record` its number when it was added.
int AddToLog(const std::string& path, const std::vector<FieldValue>& values, int& record) {
    const ScopedTable log(path);
    if (!log.IsOpen()) {
        const int openError = StoreError();
        // A log viewer holds the log open while it shows: add to that table and leave it open.
        if (openError != kStoreAlreadyOpen || !SelectTable(path)) return openError;
    }
    if (AddRecord(values)) record = CurrentRecordNumber();
    return kStoreOk;
}

// A log that is gone, or that the store cannot read at all, is started anew; otherwise every later
// action would go unlogged for good. The unreadable one is kept as "<file>.bad". A log that exists
// but does not open for another reason (locked, a folder in its place) is left alone.
bool StartLogAnew(const ActivityLog& log, const std::string& path, int openError) {
    if (openError == kStoreDamaged) {
        if (!SetDamagedTableAside(path)) return false;
    } else if (openError != kStoreCannotOpen || FileExists(path)) {
        return false;
    }
    return CreateLogTable(log, path);
}
}  // namespace

void ActionCount::Show(const std::string& value) {
    value_ = value;
    ::SetWindowTextA(label_, value_.c_str());
}

std::string LogTimeTextNow() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return LogTimeText({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
}

void SetActivityListener(ActivityListener* newListener) { listener = newListener; }

int AppendLogRecord(LogKind kind, const std::string& second, const std::string& third) {
    const ActivityLog& log = LogOf(kind);
    const std::string path = RunPath(log.file);
    const std::string time = LogTimeTextNow();
    std::vector<FieldValue> values = {time, second};
    if (kind != LogKind::HomePage) values.push_back(third);
    int record = 0;
    const int openError = AddToLog(path, values, record);
    if (openError != kStoreOk && StartLogAnew(log, path, openError)) (void)AddToLog(path, values, record);
    if (record > 0 && listener) listener->OnLogged(kind, record, time, second, kind != LogKind::HomePage ? third : "");
    return record;
}

void CountAction(LogKind kind, ActionCount& count, const std::string& second, const std::string& third) {
    const ActivityLog& log = LogOf(kind);
    if (ReadSetting(setting::kRecording, log.switchKey) == "1") return;
    // The record first, then the count: a kill between the two leaves the log one record ahead,
    // never a count that claims an action the log does not show.
    AppendLogRecord(kind, second, third);
    const std::string next = CountAfterOneMore(count.Value());
    // The count is the stored one: one that could not be written is not held or shown either.
    if (WriteSetting(setting::kCounts, log.counterKey, next)) count.Show(next);
}

void ClearLog(LogKind kind, ActionCount& count) {
    const ActivityLog& log = LogOf(kind);
    {
        const ScopedTable table(RunPath(log.file));
        if (!table.IsOpen()) return;
        (void)ClearTable();
    }
    if (kind == LogKind::Popup) ForgetHiddenWindows();
    if (listener) listener->OnCleared(kind);
    (void)WriteSetting(setting::kCounts, log.counterKey, "0");
    count.Show(ReadSetting(setting::kCounts, log.counterKey));
}

void ShowCountAtStartup(LogKind kind, ActionCount& count) {
    const ActivityLog& log = LogOf(kind);
    if (!FileExists(SettingsPath())) (void)WriteSetting(setting::kCounts, log.counterKey, "0");
    count.Show(ReadSetting(setting::kCounts, log.counterKey));
}
