// Prints what the store's hot paths cost: the log append cycle (open, append, close) on tables of
// different sizes, opening a large table, and walking it. Run it from a Release build.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "store/table_store.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

// libstdc++'s <chrono> does not compile with a GBK execution character set (its "\u00b5s").
double NowMicroseconds() {
#ifdef _WIN32
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
#endif
}

double MicrosecondsSince(double start) { return NowMicroseconds() - start; }

const std::vector<FieldSpec> kLogFields = {
    {"time", FieldType::Text, 512}, {"title", FieldType::Text, 512}, {"class", FieldType::Text, 512}};

// A log record of typical size: the time text, a window title, a class name.
std::vector<FieldValue> LogRecord(int i) {
    return {"2024-05-01 12:34:56", "Untitled - Notepad window number " + std::to_string(i), "Notepad"};
}

bool FillLog(const std::string& path, int records) {
    if (!CreateTable(path, kLogFields) || !OpenTable(path)) return false;
    for (int i = 0; i < records; ++i) {
        if (!AddRecord(LogRecord(i))) return false;
    }
    CloseTable(path);
    return true;
}

// Microseconds for one OpenTable, AddRecord, CloseTable: the pattern of every log write.
double AppendCycle(const std::string& path, int rounds) {
    const double start = NowMicroseconds();
    for (int i = 0; i < rounds; ++i) {
        if (!OpenTable(path) || !AddRecord(LogRecord(i))) return -1;
        CloseTable(path);
    }
    return MicrosecondsSince(start) / rounds;
}

double OpenAndCount(const std::string& path, int rounds) {
    const double start = NowMicroseconds();
    for (int i = 0; i < rounds; ++i) {
        if (!OpenTable(path) || RecordCount() <= 0) return -1;
        CloseTable(path);
    }
    return MicrosecondsSince(start) / rounds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds to walk every record as the log viewers do.
double Walk(const std::string& path, size_t& bytesRead) {
    if (!OpenTable(path)) return -1;
    const double start = NowMicroseconds();
    GoToFirstRecord();
    const int count = RecordCount();
    for (int i = 0; i < count; ++i) {
        for (int field = 1; field <= 3; ++field) bytesRead += std::get<std::string>(ReadField(field)).size();
        (void)SkipRecords(1);
    }
    const double seconds = MicrosecondsSince(start) / 1e6;
    CloseTable(path);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path(ec) / "store_bench";
    std::filesystem::create_directories(folder, ec);
    constexpr int kRounds = 1000;
    constexpr int kBatches = 5;
    const int sizes[] = {0, 10000, 1000000};
    std::vector<std::string> paths;
    for (const int size : sizes) {
        paths.push_back((folder / ("log_" + std::to_string(size) + ".edb")).string());
        if (!FillLog(paths.back(), size)) {
            std::printf("could not fill %s (error %d)\n", paths.back().c_str(), StoreError());
            return 1;
        }
    }
    // Batches of the sizes take turns, so a slow moment of the machine does not land on one size.
    std::vector<std::vector<double>> append(paths.size());
    for (int batch = 0; batch < kBatches; ++batch) {
        for (size_t i = 0; i < paths.size(); ++i) {
            if (sizes[i] == 0 && !FillLog(paths[i], 0)) return 1;  // each batch starts empty
            append[i].push_back(AppendCycle(paths[i], kRounds));
        }
    }
    std::printf("append cycle (OpenTable, AddRecord of 3 texts, CloseTable), median of %d x %d:\n", kBatches, kRounds);
    for (size_t i = 0; i < paths.size(); ++i) {
        std::printf("  %8d records: %8.2f us\n", sizes[i], Median(append[i]));
    }
    const std::string& largest = paths.back();
    std::vector<double> open;
    for (int batch = 0; batch < kBatches; ++batch) open.push_back(OpenAndCount(largest, kRounds));
    std::printf("OpenTable + RecordCount + CloseTable on 10^6 records, median of %d x %d: %.2f us\n", kBatches, kRounds,
                Median(open));
    size_t bytes = 0;
    const double walk = Walk(largest, bytes);
    std::printf("walk of %d records (GoToFirstRecord, ReadField x3, SkipRecords(1)): %.3f s\n",
                sizes[2] + kBatches * kRounds, walk);
    std::printf("(%zu text bytes read)\n", bytes);
    std::filesystem::remove_all(folder, ec);
    return 0;
}
