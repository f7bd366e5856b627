// Fills a run folder with rule tables and monitor switches for the monitor benchmark.
//
//   monitor_rule_seeder.exe RUN_FOLDER on|off [RULES]
//
// RULES (default 100) of each kind; "on" turns the four monitors on, "off" leaves them off.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/helpers/rule_seeding.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: monitor_rule_seeder RUN_FOLDER on|off [RULES]\n");
        return 2;
    }
    const std::string run = argv[1];
    const int count = argc > 3 ? std::atoi(argv[3]) : 100;
    if (SeedRunFolder(run, std::string(argv[2]) == "on", count)) return 0;
    std::fprintf(stderr, "monitor_rule_seeder: could not write the tables in %s\n", run.c_str());
    return 1;
}
