// The process monitor's decision for one rule, over the names of the running processes.
#include <gtest/gtest.h>

#include "process/process_monitor_rules.h"

namespace {

// Builds the name set from a snapshot in which only the image name varies; every entry shares the
// same fixed values in the other fields.
RunningImageNames Running(std::initializer_list<const char*> names) {
    std::vector<ProcessInfo> processes;
    for (const char* name : names) processes.push_back({1, name, 0, 0, 8, 1});
    return RunningImageNames(processes);
}

// The background ends only when it runs, the program does not, and the dependent is blank or not
// running. For example, program "player" never matches "player.exe", so the program counts as gone
// and updater.exe ends. Likewise " assist.exe" keeps its leading space, so it is never running and
// does not hold the background.
TEST(ShouldEndBackground, FollowsTheTruthTable) {
    const struct {
        ProcessRuleRow rule;
        RunningImageNames running;
        bool ends;
    } cases[] = {
        {{"player.exe", "updater.exe", "", ""}, Running({"player.exe", "updater.exe"}), false},
        {{"player.exe", "updater.exe", "", ""}, Running({"player.exe"}), false},
        {{"player.exe", "updater.exe", "", ""}, Running({}), false},
        {{"player.exe", "updater.exe", "", ""}, Running({"updater.exe"}), true},
        {{"player.exe", "updater.exe", "assist.exe", ""}, Running({"updater.exe", "assist.exe"}), false},
        {{"player.exe", "updater.exe", "assist.exe", ""}, Running({"updater.exe"}), true},
        {{"player.exe", "updater.exe", "assist.exe", ""}, Running({"player.exe", "updater.exe"}), false},
        {{"player.exe", "updater.exe", "  ", ""}, Running({"updater.exe"}), true},
        {{"", "updater.exe", "", ""}, Running({"updater.exe"}), true},
        {{"", "", "", ""}, Running({"updater.exe"}), false},
        {{"player", "updater.exe", "", ""}, Running({"player.exe", "updater.exe"}), true},
        {{"player.exe", "updater", "", ""}, Running({"updater.exe"}), false},
        {{"player.exe", "updater.exe", " assist.exe", ""}, Running({"updater.exe", "assist.exe"}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShouldEndBackground(c.rule, c.running), c.ends)
            << "'" << c.rule.program << "' '" << c.rule.background << "' '" << c.rule.dependent << "'";
    }
}

// The set stores folded names and Has compares the query as given, so a caller must fold a name
// first: "UpDater.EXE" is not found even though the snapshot held it.
TEST(RunningImageNames, FoldsTheSnapshotsNames) {
    const RunningImageNames running = Running({"UpDater.EXE", "播放器PLAYER.exe"});
    EXPECT_TRUE(running.Has("updater.exe"));
    EXPECT_TRUE(running.Has("播放器player.exe"));
    EXPECT_FALSE(running.Has("UpDater.EXE"));
    EXPECT_FALSE(running.Has(""));
}

// The three process names are lower-cased, while the remark is kept exactly, non-ASCII text and
// capitals included.
TEST(FoldedNames, FoldsTheThreeNamesAndKeepsTheRemark) {
    const ProcessRuleRow folded = FoldedNames({"Player.EXE", "UpDater.exe", "ASSIST.exe", "备注 ABC"});
    EXPECT_EQ(folded.program, "player.exe");
    EXPECT_EQ(folded.background, "updater.exe");
    EXPECT_EQ(folded.dependent, "assist.exe");
    EXPECT_EQ(folded.remark, "备注 ABC");
}

// Only empty or all-space text means no dependent; a tab counts as given.
TEST(DependentGiven, OnlySpacesGiveNone) {
    EXPECT_FALSE(DependentGiven(""));
    EXPECT_FALSE(DependentGiven("    "));
    EXPECT_TRUE(DependentGiven(" a "));
    EXPECT_TRUE(DependentGiven("\t"));
}

}  // namespace
