#pragma once
// Activity logs over many days for the tests, the benchmarks and the screenshots, so that the
// home page's activity panel has a history to show.
#include <string>

#include "logs/log_tables.h"

// How many records of `kind` a seeded log holds for the day `daysBack` days before today.
int SeededCount(int daysBack, LogKind kind);

// Writes the four logs into "\log" of `runFolder` (created if missing): first `oldRecords` records
// a year old, then SeededCount records for each of the last `days` days, oldest first, today's
// stamped before the current time. A log already holding that many records or more is kept, so
// that a benchmark of a million records makes its logs once (its storms add to them). False when a
// log could not be written.
[[nodiscard]] bool SeedActivityLogs(const std::string& runFolder, int days, int oldRecords = 0);
