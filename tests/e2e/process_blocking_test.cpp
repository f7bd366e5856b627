// Background-process blocking end to end: a rule added in the process editor through its controls,
// the switch turned on, and a left-behind updater ended once its program has exited.
#include <gtest/gtest.h>

#include <string>

#include "process/process_rule_window.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/wait_until.h"
#include "windows/main_window_layout.h"
#include "windows/process_rule_window_layout.h"

namespace {
void Type(HWND editor, const char* box, const char* text) {
    ::SendMessageA(ControlAt(editor, ProcessRuleWindowLayout(), box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

TEST(ProcessBlocking, ABackgroundProcessIsEndedOnceItsProgramHasExited) {
    TempFolder run;
    const std::string player = CopyWindowMaker(run.Path(), "player.exe");
    const std::string updater = CopyWindowMaker(run.Path(), "updater.exe");
    ASSERT_FALSE(player.empty());
    ASSERT_FALSE(updater.empty());

    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);

    ::PostMessageA(ControlAt(main, MainWindowLayout(), "图形按钮2"), BM_CLICK, 0, 0);
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = pelvane.VisibleWindow(kProcessRuleWindowClass)) != nullptr; }, 5000));
    Type(editor, "程序进程_编辑框", "player.exe");
    Type(editor, "后台进程_编辑框", "updater.exe");
    Type(editor, "进程备注_编辑框", "播放器更新程序");
    ::PostMessageA(ControlAt(editor, ProcessRuleWindowLayout(), "添加进程_按钮"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] {
        return WindowText(ControlAt(editor, ProcessRuleWindowLayout(), "进程数量显示_标签")) == "1";
    }, 5000));
    ::PostMessageA(editor, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.VisibleWindow(kProcessRuleWindowClass) == nullptr && ::IsWindowVisible(main); }, 5000));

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
