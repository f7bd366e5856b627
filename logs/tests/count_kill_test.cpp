// A program killed while it counts and logs: the log and the count never disagree by more than the
// action in flight, and that one is always in the log, not only in the count.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "app/settings.h"
#include "logs/log_tables.h"
#include "store/table_store.h"
#include "tests/helpers/helper_process.h"
#include "toolkit/files.h"
#include "toolkit/ini_file.h"
#include "toolkit/number_text.h"

namespace {
long long LoggedRecords(const std::string& log) {
    if (!OpenTable(log)) return -1;
    const long long records = RecordCount();
    CloseTable(log);
    return records;
}

TEST(CountAndLog, AKillLeavesTheLogAtMostOneRecordAheadOfTheCountAndNeverBehind) {
    constexpr int kKills = 40;
    TempFolder run("pelvane-count-kills");
    ASSERT_TRUE(CreateFolder(run / "config"));
    ASSERT_TRUE(CreateFolder(run / "log"));
    const std::string ini = run / "config\\config.ini";
    ASSERT_TRUE(WriteSettingsTemplate(ini));
    CreateLogTablesIfMissing(run.Path());
    const std::string log = run / "log\\窗口日志.edb";
    const std::string counter = run / "action_counter.exe";
    ASSERT_TRUE(::CopyFileA(ACTION_COUNTER_EXE, counter.c_str(), FALSE));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    long long ahead = 0;  // log records less count, after the kills so far
    int betweenTheWrites = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        {
            HelperProcess process;
            ASSERT_TRUE(process.Start("", counter)) << "kill " << kill;
            ::Sleep(random() % 30);
            process.Kill();
        }
        const long long count = LeadingNumber(ReadIniText(ini, "记录数量", "窗口数量"));
        const long long records = LoggedRecords(log);
        ASSERT_GE(records, 0) << "kill " << kill << ": the log opens";
        const long long step = records - count - ahead;
        EXPECT_TRUE(step == 0 || step == 1) << "kill " << kill << ": " << records << " records, count " << count
                                            << ", the log was " << ahead << " ahead before";
        if (step == 1) ++betweenTheWrites;
        ahead = records - count;
    }
    std::printf("%d kills, %d between the record and the count, log %lld ahead in all\n", kKills, betweenTheWrites,
                ahead);
}
}  // namespace
