#pragma once
// A run folder filled with rule tables and monitor switches for the benchmarks, so that Pelvane
// starts with them as a user's own would be.
#include <windows.h>

#include <string>

// `count` rules of each kind, none of which finds anything among ordinary windows: popup rules a
// third class and title, a third title only, a third class only with a size; process rules naming
// programs that do not run; web-page rules naming pages that are not open. `monitorsOn` turns the
// four monitors on, otherwise they stay off. False when a table could not be written.
[[nodiscard]] bool SeedRunFolder(const std::string& run, bool monitorsOn, int count);
