// The process tick over a recorded snapshot: what it ends and counts, rule by rule.
#include "process/process_tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/gbk_text.h"

namespace {

// Running processes by image name; ending one takes it out of the next snapshot.
class RecordingActions final : public ProcessActions {
public:
    RecordingActions(std::vector<std::string> running, std::vector<std::string> unkillable = {})
        : running_(std::move(running)), unkillable_(std::move(unkillable)) {}

    std::vector<ProcessInfo> Snapshot() override {
        ++snapshots;
        std::vector<ProcessInfo> processes;
        for (const std::string& name : running_) processes.push_back({0, name, 0, 0, 0, 1});
        return processes;
    }
    bool Terminate(const std::string& imageName) override {
        actions.push_back("end " + imageName);
        const auto found = std::find_if(running_.begin(), running_.end(),
                                        [&](const std::string& name) { return ToLowerAscii(name) == imageName; });
        if (found == running_.end() || std::count(unkillable_.begin(), unkillable_.end(), *found)) return false;
        running_.erase(found);
        return true;
    }
    void Count(const std::string& remark, const std::string& background) override {
        actions.push_back("count " + remark + " " + background);
    }

    std::vector<std::string> actions;
    int snapshots = 0;

private:
    std::vector<std::string> running_;
    std::vector<std::string> unkillable_;
};

TEST(RunProcessRules, EndsABackgroundProcessOnlyWhenItsProgramAndDependentAreGone) {
    const struct {
        const char* name;
        std::vector<std::string> running;
        ProcessRuleRow rule;
        std::vector<std::string> actions;
    } cases[] = {
        {"program gone",
         {"Updater.exe"},
         {"Player.exe", "UPDATER.EXE", "", "更新"},
         {"end updater.exe", "count 更新 updater.exe"}},
        {"program runs", {"player.exe", "updater.exe"}, {"Player.exe", "updater.exe", "", "r"}, {}},
        {"dependent runs", {"updater.exe", "helper.exe"}, {"player.exe", "updater.exe", "Helper.exe", "r"}, {}},
        {"blank dependent",
         {"updater.exe"},
         {"player.exe", "updater.exe", "  ", "r"},
         {"end updater.exe", "count r updater.exe"}},
        {"background gone", {"other.exe"}, {"player.exe", "updater.exe", "", "r"}, {}},
    };
    for (const auto& c : cases) {
        RecordingActions actions(c.running);
        RunProcessRules({c.rule}, actions);
        EXPECT_EQ(actions.actions, c.actions) << c.name;
    }
}

TEST(RunProcessRules, LaterRulesSeeWhatEarlierOnesEnded) {
    RecordingActions actions({"updater.exe", "updater.exe"});
    RunProcessRules(
        {{"a.exe", "updater.exe", "", "一"}, {"b.exe", "updater.exe", "", "二"}, {"c.exe", "updater.exe", "", "三"}},
        actions);
    EXPECT_EQ(actions.actions, (std::vector<std::string>{"end updater.exe", "count 一 updater.exe", "end updater.exe",
                                                         "count 二 updater.exe"}));
    EXPECT_EQ(actions.snapshots, 3) << "one snapshot, and one more after each ending";
}

TEST(RunProcessRules, AProcessThatCannotBeEndedIsNotCounted) {
    RecordingActions actions({"updater.exe"}, {"updater.exe"});
    RunProcessRules({{"a.exe", "updater.exe", "", "r"}}, actions);
    EXPECT_EQ(actions.actions, std::vector<std::string>{"end updater.exe"});
}

TEST(RunProcessRules, NoRulesTakeNoSnapshot) {
    RecordingActions actions({"updater.exe"});
    RunProcessRules({}, actions);
    EXPECT_EQ(actions.snapshots, 0);
}
}  // namespace
