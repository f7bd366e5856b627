// The process rule editor's "测试规则" under Wine: the rule in the boxes tried on real running
// processes, which keep running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/monitor_state_table.h"
#include "process/process_rule_list.h"
#include "process/process_rule_table.h"
#include "process/process_rule_window.h"
#include "tests/helpers/helper_process.h"
#include "toolkit/run_folder.h"
#include "windows/process_rule_window_layout.h"
#include "windows/tests/rule_editor_driver.h"
#include "windows/tests/rule_editor_test_support.h"

namespace {
// The editor's window class, layout and list control name, which the driver uses to find it.
const EditorUnderTest kEditor{kProcessRuleWindowClass, ProcessRuleWindowLayout(), "进程监控管理_超级列表框"};

struct TrialCase {
    const char* what;
    std::string program;
    std::string background;
    std::string dependent;
    std::string message;
};

// Three helpers run throughout. Each case fills the boxes and presses the trial button, which must
// answer with exactly one notice. It must also leave every helper running, add no monitor trace
// and store no row.
TEST(ProcessRuleTrial, SaysWhichProcessesRunAndWhetherTheNextTickWouldEndTheBackgroundOne) {
    EditorRunFolder folder{{RunPath(kProcessRuleFile)}};
    ASSERT_TRUE(folder.Ready());
    CreateProcessRuleTableIfMissing(RunPath(kProcessRuleFile));
    StandInMainWindow host{main_control::kProcessRules, state_field::kProcessOn, kProcessPeriod, LoadProcessRuleList};
    ASSERT_TRUE(host.Built());
    TempFolder exes;
    std::vector<HelperProcess> running(3);
    ASSERT_TRUE(running[0].Start("--stay", CopyWindowMaker(exes.Path(), "trialplayer.exe")));
    ASSERT_TRUE(running[1].Start("--stay", CopyWindowMaker(exes.Path(), "trialupdater.exe")));
    ASSERT_TRUE(running[2].Start("--stay", CopyWindowMaker(exes.Path(), "trialhelper.exe")));

    // Case one shows that "TrialUpdater.EXE" is found running even though the copy's name is lower
    // case. The blank dependent in case four is left out of the message, and an empty background
    // is refused with the add message.
    const std::vector<TrialCase> cases{
        {"program gone, background running", "nosuchplayer.exe", "TrialUpdater.EXE", "",
         "程序进程 nosuchplayer.exe：未运行\r\n后台进程 TrialUpdater.EXE：正在运行\r\n\r\n"
         "下次检查时会结束后台进程 TrialUpdater.EXE"},
        {"program running", "trialplayer.exe", "trialupdater.exe", "",
         "程序进程 trialplayer.exe：正在运行\r\n后台进程 trialupdater.exe：正在运行\r\n\r\n"
         "下次检查时不会结束后台进程：程序进程正在运行"},
        {"dependent running", "", "trialupdater.exe", "trialhelper.exe",
         "程序进程：未填写\r\n后台进程 trialupdater.exe：正在运行\r\n依赖进程 trialhelper.exe：正在运行\r\n\r\n"
         "下次检查时不会结束后台进程：依赖进程正在运行"},
        {"background not running", "", "nosuchupdater.exe", "  ",
         "程序进程：未填写\r\n后台进程 nosuchupdater.exe：未运行\r\n\r\n下次检查时不会结束后台进程：后台进程没有运行"},
        {"no background", "trialplayer.exe", "", "", "【后台进程】这项必填才能添加，请确定后重新添加！"},
    };
    // Traces are captured before the editor runs, so any trace a trial adds shows up as a
    // difference.
    const std::string traces = MonitorTraces();
    EXPECT_TRUE(RunEditorWith(kEditor, [&] { return RunProcessRuleWindow(host); }, [&](RuleEditorDriver& editor) {
        for (const TrialCase& trial : cases) {
            SCOPED_TRACE(trial.what);
            editor.SetText("程序进程_编辑框", trial.program);
            editor.SetText("后台进程_编辑框", trial.background);
            editor.SetText("依赖进程_编辑框", trial.dependent);
            EXPECT_EQ(editor.Click("测试规则_按钮"), (SeenMessages{{"温馨提示：", trial.message}}));
            // Trying a rule must not end anything, including the background the message says the
            // next tick would end.
            for (const HelperProcess& process : running) EXPECT_TRUE(process.Running());
            EXPECT_EQ(MonitorTraces(), traces);
            EXPECT_EQ(editor.Rows(), 0) << "trying stores nothing";
        }
    }));
}

}  // namespace
