#include "logs/activity_log.h"

#include "logs/log_time.h"
#include "store/scoped_table.h"
#include "toolkit/files.h"
#include "toolkit/number_text.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"

namespace {
std::string LabelText(HWND label) {
    char text[64] = {};
    ::GetWindowTextA(label, text, sizeof text);
    return text;
}
}  // namespace

std::string LogTimeTextNow() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return LogTimeText({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
}

void AppendLogRecord(LogKind kind, const std::string& second, const std::string& third) {
    const ScopedTable log(RunPath(LogOf(kind).file));
    if (!log.IsOpen()) return;
    if (kind == LogKind::HomePage) {
        (void)AddRecord({LogTimeTextNow(), second});
    } else {
        (void)AddRecord({LogTimeTextNow(), second, third});
    }
}

void CountAction(LogKind kind, HWND countLabel, const std::string& second, const std::string& third) {
    const ActivityLog& log = LogOf(kind);
    if (ReadSetting(setting::kRecording, log.switchKey) == "1") return;
    const std::string count = std::to_string(LeadingNumber(LabelText(countLabel)) + 1);
    // The label shows the stored count: one that could not be written is not shown either.
    if (WriteSetting(setting::kCounts, log.counterKey, count)) ::SetWindowTextA(countLabel, count.c_str());
    AppendLogRecord(kind, second, third);
}

void ClearLog(LogKind kind, HWND countLabel) {
    const ActivityLog& log = LogOf(kind);
    {
        const ScopedTable table(RunPath(log.file));
        if (!table.IsOpen()) return;
        (void)ClearTable();
    }
    (void)WriteSetting(setting::kCounts, log.counterKey, "0");
    ::SetWindowTextA(countLabel, ReadSetting(setting::kCounts, log.counterKey).c_str());
}

void ShowCountAtStartup(LogKind kind, HWND countLabel) {
    const ActivityLog& log = LogOf(kind);
    if (!FileExists(SettingsPath())) (void)WriteSetting(setting::kCounts, log.counterKey, "0");
    ::SetWindowTextA(countLabel, ReadSetting(setting::kCounts, log.counterKey).c_str());
}
