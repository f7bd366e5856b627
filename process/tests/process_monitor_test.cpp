// The process monitor under Wine, ending copies of a helper program started under the names the
// rules use. Counts and logs are read back from the run folder (this test program's folder).
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"
#include "process/process_monitor.h"
#include "process/tests/monitor_test_support.h"
#include "process/tests/per_rule_process_tick.h"
#include "tests/helpers/helper_process.h"
#include "tests/helpers/wait_until.h"

namespace {

// Upper bound for waiting on one helper's exit. Helpers expected to end are waited for rather than
// checked right after the tick.
constexpr DWORD kExitTimeoutMs = 5000;

using TickFunction = std::function<void(HWND ruleList, ActionCount& count)>;

// Each test gets a temporary folder for the helper copies, the run-folder files, and a five-column
// rule list window whose rows and count label the tick reads and updates.
class ProcessMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        ASSERT_TRUE(files_.Ready());
    }

    // A running copy of the helper under the image name `name`.
    HelperProcess& Start(const std::string& name, const std::string& options = "--stay") {
        // One copy per image name is cached in exes_, so starting the same name twice runs two
        // instances of one file, as the two-instance test needs.
        std::string& exe = exes_[name];
        if (exe.empty()) exe = CopyWindowMaker(folder_.Path(), name);
        // A deque keeps references to earlier elements valid across emplace_back, so references
        // handed out by Start survive later starts; StopAll invalidates them all.
        HelperProcess& process = processes_.emplace_back();
        EXPECT_TRUE(process.Start(options, exe)) << name;
        return process;
    }

    // Destroys every helper so a looping test's next case starts from none.
    void StopAll() { processes_.clear(); }

    // Rows are read from the list window at each tick, so SetRows between ticks takes effect at
    // the next one.
    void Tick() { ProcessMonitorTick(ProcessRuleSet(ReadProcessRuleRows(rules_.List())), rules_.Counter()); }

    static bool Ends(const HelperProcess& process) { return process.WaitForExit(kExitTimeoutMs); }

    static std::vector<LogRecord> Log() { return RunFolderFiles::LogRecords(LogKind::Process); }

    TempFolder folder_;
    std::map<std::string, std::string> exes_;
    std::deque<HelperProcess> processes_;
    RunFolderFiles files_;
    RuleListWindow rules_{{"编号", "程序进程", "后台进程", "依赖进程", "进程备注"}};
};

// Two ticks while the program runs end nothing. The first tick after the program is killed ends
// the background, counts it in the label and the stored count, and logs one record holding the
// remark and the background name.
TEST_F(ProcessMonitorTest, EndsTheBackgroundAtTheFirstTickAfterTheProgramExits) {
    HelperProcess& player = Start("player.exe");
    HelperProcess& updater = Start("updater.exe");
    rules_.SetRows({{"player.exe", "updater.exe", "", "播放器更新"}});
    Tick();
    Tick();
    EXPECT_TRUE(updater.Running());
    EXPECT_EQ(rules_.Count(), "0");
    player.Kill();
    Tick();
    EXPECT_TRUE(Ends(updater));
    EXPECT_EQ(rules_.Count(), "1");
    EXPECT_EQ(RunFolderFiles::StoredCount(LogKind::Process), "1");
    const std::vector<LogRecord> records = Log();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].time.empty());
    EXPECT_EQ(records[0].second, "播放器更新");
    EXPECT_EQ(records[0].third, "updater.exe");
}

// With no program running, the background is still held while its dependent runs. It ends at the
// next tick once the dependent is gone.
TEST_F(ProcessMonitorTest, ARunningDependentKeepsTheBackgroundUntilItExitsToo) {
    HelperProcess& updater = Start("updater.exe");
    HelperProcess& assist = Start("assist.exe");
    rules_.SetRows({{"player.exe", "updater.exe", "assist.exe", "更新"}});
    Tick();
    EXPECT_TRUE(updater.Running());
    assist.Kill();
    Tick();
    EXPECT_TRUE(Ends(updater));
    EXPECT_EQ(rules_.Count(), "1");
}

TEST_F(ProcessMonitorTest, ABlankDependentCountsAsNone) {
    const struct {
        const char* dependent;
        bool assistRuns;
        bool ends;
    } cases[] = {
        {"", false, true},
        {"   ", false, true},
        {"   ", true, true},
        {"assist.exe", false, true},
        {"assist.exe", true, false},
        {"ASSIST.Exe", true, false},
        {" assist.exe", true, true},  // only the blank test trims; the name is compared as written
    };
    // Each case starts fresh helpers and replaces the rows; StopAll at the end of the case clears
    // them for the next one.
    for (const auto& c : cases) {
        HelperProcess& updater = Start("updater.exe");
        if (c.assistRuns) Start("assist.exe");
        rules_.SetRows({{"player.exe", "updater.exe", c.dependent, ""}});
        Tick();
        if (c.ends) {
            EXPECT_TRUE(Ends(updater)) << "'" << c.dependent << "'";
        } else {
            EXPECT_TRUE(updater.Running()) << "'" << c.dependent << "'";
        }
        StopAll();
    }
}

// The logged name is lower case even when the rule wrote "UpDater.EXE". "PLAYER.exe" matches the
// running player.exe and holds the background, while "player" matches nothing and so does not.
TEST_F(ProcessMonitorTest, NamesMatchWholeIgnoringAsciiCaseAndAreLoggedInLowerCase) {
    const struct {
        const char* program;
        const char* background;
        bool ends;
    } cases[] = {
        {"", "UpDater.EXE", true},
        {"", "updater", false},
        {"", "updater.ex", false},
        {"", "*.exe", false},
        {"PLAYER.exe", "updater.exe", false},
        {"player", "updater.exe", true},
    };
    for (const auto& c : cases) {
        Start("player.exe");
        HelperProcess& updater = Start("updater.exe");
        rules_.SetRows({{c.program, c.background, "", ""}});
        Tick();
        if (c.ends) {
            EXPECT_TRUE(Ends(updater)) << c.program << " / " << c.background;
            const std::vector<LogRecord> records = Log();
            // The log keeps growing across cases, so only the newest record belongs to this one.
            ASSERT_FALSE(records.empty()) << c.background;
            EXPECT_EQ(records.back().third, "updater.exe");
        } else {
            EXPECT_TRUE(updater.Running()) << c.program << " / " << c.background;
        }
        StopAll();
    }
}

TEST_F(ProcessMonitorTest, TwoInstancesLoseOnePerTickEachCountedAndLogged) {
    HelperProcess& first = Start("updater.exe");
    HelperProcess& second = Start("updater.exe");
    rules_.SetRows({{"", "updater.exe", "", "更新"}});
    Tick();
    // Exit is waited for rather than checked at once. Exactly one instance ends per tick, so the
    // second tick ends the other, and the count and the log both reach 2.
    ASSERT_TRUE(WaitUntil([&] { return !first.Running() || !second.Running(); }, kExitTimeoutMs));
    EXPECT_NE(first.Running(), second.Running());
    EXPECT_EQ(rules_.Count(), "1");
    Tick();
    EXPECT_TRUE(Ends(first));
    EXPECT_TRUE(Ends(second));
    EXPECT_EQ(rules_.Count(), "2");
    EXPECT_EQ(RunFolderFiles::StoredCount(LogKind::Process), "2");
    EXPECT_EQ(Log().size(), 2u);
}

TEST_F(ProcessMonitorTest, AVisibleWindowTitledLikeTheNameMakesItsOwnerTheOneEnded) {
    HelperProcess& updater = Start("updater.exe");
    HelperProcess& owner = Start("owner.exe", "--stay --window --title updater.exe");
    rules_.SetRows({{"", "updater.exe", "", ""}});
    Tick();
    EXPECT_TRUE(Ends(owner));
    EXPECT_TRUE(updater.Running());
    EXPECT_EQ(rules_.Count(), "1");
}

// With this recording setting the process is still ended, but the count label, the stored count
// and the log all stay unchanged.
TEST_F(ProcessMonitorTest, WithTheNoCountSwitchProcessesEndUncountedAndUnlogged) {
    ASSERT_TRUE(WriteSetting(setting::kRecording, "不记录关闭进程次数", "1"));
    HelperProcess& updater = Start("updater.exe");
    rules_.SetRows({{"", "updater.exe", "", "更新"}});
    Tick();
    EXPECT_TRUE(Ends(updater));
    EXPECT_EQ(rules_.Count(), "0");
    EXPECT_EQ(RunFolderFiles::StoredCount(LogKind::Process), "0");
    EXPECT_TRUE(Log().empty());
}

// The first rule names this program's own file. It is passed over without stopping the tick, and
// only the second rule's ending is counted and logged.
TEST_F(ProcessMonitorTest, NeverEndsItsOwnProcessAndGoesOnWithTheNextRule) {
    HelperProcess& updater = Start("updater.exe");
    rules_.SetRows({{"", ExeFileName(), "", "自己"}, {"", "updater.exe", "", "更新"}});
    Tick();
    EXPECT_TRUE(Ends(updater));
    EXPECT_EQ(rules_.Count(), "1");
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].second, "更新");
}

TEST_F(ProcessMonitorTest, AnEmptyRuleListDoesNothing) {
    HelperProcess& updater = Start("updater.exe");
    Tick();
    EXPECT_TRUE(updater.Running());
    EXPECT_EQ(rules_.Count(), "0");
}

// What one run of a tick left behind, compared between the two tick functions; each logged entry
// joins a new record's remark and name.
struct Outcome {
    std::vector<bool> ended;
    std::string count;
    std::vector<std::string> logged;  // remark and name of each new record
};

// One snapshot per tick, renewed after each ending, must act as a snapshot per rule would when an
// earlier rule's ending changes what a later rule sees.
TEST_F(ProcessMonitorTest, ActsAsASnapshotPerRuleWouldWhenAnEarlierRuleEndedAProcess) {
    // Each case's ended list lines up with its processes list. In the last case, rule a sees
    // updater.exe running and keeps helper.exe, then rule b ends updater.exe, giving {true, false}
    // and count 1.
    const struct {
        const char* what;
        std::vector<std::string> processes;
        std::vector<RowCells> rules;
        std::vector<bool> ended;
        const char* count;
    } cases[] = {
        {"a later rule's program was ended", {"updater.exe", "helper.exe"},
         {{"", "updater.exe", "", "a"}, {"updater.exe", "helper.exe", "", "b"}}, {true, true}, "2"},
        {"a later rule's dependent was ended", {"assist.exe", "updater.exe"},
         {{"", "assist.exe", "", "a"}, {"", "updater.exe", "assist.exe", "b"}}, {true, true}, "2"},
        {"a later rule's background was ended", {"updater.exe"},
         {{"", "updater.exe", "", "a"}, {"", "UPDATER.EXE", "", "b"}}, {true}, "1"},
        {"a later rule ends the next instance", {"updater.exe", "updater.exe"},
         {{"", "updater.exe", "", "a"}, {"", "updater.exe", "", "b"}}, {true, true}, "2"},
        {"an earlier rule saw the program before a later rule ended it", {"updater.exe", "helper.exe"},
         {{"updater.exe", "helper.exe", "", "a"}, {"", "updater.exe", "", "b"}}, {true, false}, "1"},
    };
    // Runs one case under `tick` from a reset count. The log's length is noted first so that only
    // records this tick adds are compared.
    const auto run = [&](const auto& c, const TickFunction& tick) {
        std::vector<HelperProcess*> started;
        for (const std::string& name : c.processes) started.push_back(&Start(name));
        rules_.SetRows(c.rules);
        rules_.SetCount("0");
        const size_t logged = Log().size();
        tick(rules_.List(), rules_.Counter());
        Outcome outcome;
        for (size_t i = 0; i < started.size(); ++i) {
            // Only processes expected to end are waited for. The wait's result is ignored because
            // the Running check below decides what is reported.
            if (c.ended[i]) (void)Ends(*started[i]);
        }
        for (HelperProcess* process : started) outcome.ended.push_back(!process->Running());
        outcome.count = rules_.Count();
        const std::vector<LogRecord> records = Log();
        for (size_t i = logged; i < records.size(); ++i) outcome.logged.push_back(records[i].second + records[i].third);
        StopAll();
        return outcome;
    };
    // Each case runs under the monitor's own tick and under PerRuleProcessTick, and both must
    // agree on endings, count and new log records.
    for (const auto& c : cases) {
        const Outcome ours = run(c, [](HWND list, ActionCount& count) {
            (void)ProcessMonitorTick(ProcessRuleSet(ReadProcessRuleRows(list)), count);
        });
        const Outcome perRule = run(c, PerRuleProcessTick);
        EXPECT_EQ(ours.ended, c.ended) << c.what;
        EXPECT_EQ(ours.count, c.count) << c.what;
        EXPECT_EQ(perRule.ended, ours.ended) << c.what;
        EXPECT_EQ(perRule.count, ours.count) << c.what;
        EXPECT_EQ(perRule.logged, ours.logged) << c.what;
    }
}

}  // namespace
