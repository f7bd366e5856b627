// A child process backs a table up again and again until it is killed at a random instant: no file
// it leaves opens as a table unless it is the whole table, and the next copy into the folder
// removes what the killed one left.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "store/table_import.h"
#include "store/tests/store_test_support.h"

namespace {

// The source gets kRules records. The child is killed kKills times, each time during its endless
// run of copies.
constexpr int kKills = 30;
constexpr int kRules = 40000;

// Lists every name in the folder except "." and "..". A folder that cannot be opened gives an
// empty list.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

// -1 when the file does not open as a table.
int RecordsIn(const std::string& path) {
    // The table is closed again at once, so the same path can be opened on the next check.
    if (!OpenTable(path)) return -1;
    const int records = RecordCount();
    CloseTable(path);
    return records;
}

TEST(CopyCrashTest, AKilledBackupNeverLeavesAPartialTableAndTheNextOneClearsUp) {
    store_test::TempFolder folder;
    const std::string source = folder.File("rules.zqx");
    const std::string backups = folder.File("backups");
    ASSERT_TRUE(store_test::MakeFolder(backups));
    const std::string backup = backups + "/rules-backup.zqx";
    ASSERT_TRUE(CreateTable(source, store_test::RuleFields()));
    ASSERT_TRUE(OpenTable(source));
    for (int i = 1; i <= kRules; ++i) {
        const std::string title = store_test::Numbered("广告窗口标题 ", i);
        ASSERT_TRUE(AddRecord({std::string("弹窗规则"), title, std::string("#32770"), std::string(), std::string(),
                               std::string("备注"), int32_t{0}}));
    }
    CloseTable(source);

    int leftovers = 0;
    // A linear congruential generator seeded with the pid, so different runs kill at different
    // instants.
    uint32_t rng = static_cast<uint32_t>(getpid());
    for (int kill = 1; kill <= kKills; ++kill) {
        const pid_t child = fork();
        // The child never leaves this loop; only the SIGKILL below ends it.
        if (child == 0) {
            for (;;) (void)CopyFileAtomically(source, backup);
        }
        rng = rng * 1664525u + 1013904223u;
        // Waits 2,000 to 41,999 microseconds after the fork before the kill.
        usleep(2000 + (rng >> 8) % 40000);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        // The backup's own name must always hold all kRules records. Any other name is a leftover
        // that either fails to open or is whole, and each one is counted.
        for (const std::string& name : FilesIn(backups)) {
            const int records = RecordsIn(backups + "/" + name);
            if (name == "rules-backup.zqx") {
                EXPECT_EQ(records, kRules) << "kill " << kill << ": the backup is whole";
            } else {
                ++leftovers;
                EXPECT_TRUE(records == -1 || records == kRules)
                    << "kill " << kill << ": " << name << " opens as a table of " << records << " rules";
            }
        }
    }
    std::cout << kKills << " kills, " << leftovers << " left an unfinished copy\n";

    // A finished copy after the last kill must leave the backup as the folder's only file.
    ASSERT_TRUE(CopyFileAtomically(source, backup));
    EXPECT_EQ(FilesIn(backups), std::vector<std::string>{"rules-backup.zqx"}) << "the next backup clears up";
    EXPECT_EQ(RecordsIn(backup), kRules);
}

}  // namespace
