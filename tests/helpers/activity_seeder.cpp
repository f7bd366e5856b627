// Fills a run folder's activity logs: activity_seeder.exe <run folder> [days] [old records].
#include <cstdio>
#include <cstdlib>

#include "tests/helpers/activity_seeding.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "activity_seeder.exe <run folder> [days] [old records]\n");
        return 2;
    }
    const int days = argc > 2 ? std::atoi(argv[2]) : 14;
    const int old = argc > 3 ? std::atoi(argv[3]) : 0;
    return SeedActivityLogs(argv[1], days, old) ? 0 : 1;
}
