// Background-process blocking end to end: a rule added in the process editor through its controls,
// the switch turned on, and a left-behind updater ended once its program has exited.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/e2e/user_steps.h"
#include "tests/helpers/wait_until.h"
#include "windows/main_window_layout.h"

namespace {
TEST(ProcessBlocking, ABackgroundProcessIsEndedOnceItsProgramHasExited) {
    TempFolder run;
    PelvaneProcess pelvane;
    PlayerRuleRun started;
    ASSERT_NO_FATAL_FAILURE(StartWithPlayerRule(run, pelvane, started));
    const HWND main = started.main;
    const std::string& player = started.player;
    const std::string& updater = started.updater;

    ::PostMessageA(ControlAt(main, MainWindowLayout(), "进程监控状态显示_按钮"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::GetPropA(main, "进程监控_时钟") != nullptr; }, 5000));

    HelperProcess playerProcess;
    ASSERT_TRUE(playerProcess.Start("--stay", player));
    HelperProcess updaterProcess;
    ASSERT_TRUE(updaterProcess.Start("--stay", updater));
    // Two ticks of the 3-second monitor with the program still running: the updater stays.
    EXPECT_FALSE(updaterProcess.WaitForExit(6500)) << "nothing is ended while player.exe runs";

    playerProcess.Kill();
    EXPECT_TRUE(updaterProcess.WaitForExit(6500)) << "ended at the next tick once player.exe has exited";
    HWND count = ControlAt(main, MainWindowLayout(), "进程关闭数量_标签");
    EXPECT_TRUE(WaitUntil([&] { return WindowText(count) == "1"; }, 3000));
}
}  // namespace
