/*
 * Runs the monitor's own tick on one rule with actions that end nothing. It then describes in
 * text, line by line, whether the program, background and dependent processes run and why the
 * background process would or would not be ended.
 */
#include "process/process_rule_trial.h"

#include <vector>

#include "process/process_tick.h"

namespace {

// The tick's own decision, with the ending only written down.
class TrialActions final : public ProcessActions {
public:
    // Each call takes a fresh snapshot, as the monitor's actions do.
    std::vector<ProcessInfo> Snapshot() override { return ListProcesses(); }
    bool Terminate(const std::string& imageName) override {
        // Reporting success makes the tick go on exactly as after a real ending: it counts and
        // takes a new snapshot.
        ended_ = imageName;
        return true;
    }
    void Count(const std::string&, const std::string&) override {}

    [[nodiscard]] const std::string& Ended() const { return ended_; }

private:
    std::string ended_;
};

// For example ("程序进程", "qq.exe", true) gives "程序进程 qq.exe：正在运行". An empty name gives "程序进程：未填写".
std::string StateLine(const char* role, const std::string& name, bool running) {
    if (name.empty()) return std::string(role) + "：未填写";
    return std::string(role) + " " + name + "：" + (running ? "正在运行" : "未运行");
}

// Why the tick leaves the background process alone, in the order the rule is decided.
std::string WhyLeft(const ProcessRuleRow& rule, const RunningImageNames& running) {
    // The tests follow ShouldEndBackground's order. The first one that holds names the reason.
    if (running.Has(rule.program)) return "程序进程正在运行";
    if (!running.Has(rule.background)) return "后台进程没有运行";
    return "依赖进程正在运行";
}

}  // namespace

std::string TryProcessRule(const ProcessRuleRow& row) {
    TrialActions actions;
    RunProcessRules({row}, actions);
    const ProcessRuleRow rule = FoldedNames(row);
    // A second snapshot, taken after the tick, supplies the states shown.
    const RunningImageNames running(ListProcesses());
    std::string text = StateLine("程序进程", row.program, running.Has(rule.program)) + "\r\n" +
                       StateLine("后台进程", row.background, running.Has(rule.background));
    // A dependent made only of spaces gets no line, matching the tick, which ignores it.
    if (DependentGiven(row.dependent)) text += "\r\n" + StateLine("依赖进程", row.dependent, running.Has(rule.dependent));
    // A name was recorded only if the tick chose to end the background process.
    if (!actions.Ended().empty()) return text + "\r\n\r\n下次检查时会结束后台进程 " + row.background;
    return text + "\r\n\r\n下次检查时不会结束后台进程：" + WhyLeft(rule, running);
}
