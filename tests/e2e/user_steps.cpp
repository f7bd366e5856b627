/*
 * Drives the program's own windows the way a user would: posted button clicks, WM_SETTEXT into
 * edit boxes, and a WaitUntil after each step for the window state the next step needs.
 * StartWithPlayerRule puts player.exe and updater.exe in the run folder, starts the program and
 * adds a process rule through AddProcessRuleInEditor. Each step fails with ASSERT. A fatal failure
 * only returns from the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE, as
 * StartWithPlayerRule does.
 */
#include "tests/e2e/user_steps.h"

#include <gtest/gtest.h>

#include <utility>

#include "process/process_rule_window.h"
#include "tests/e2e/layout_probe.h"
#include "tests/helpers/wait_until.h"
#include "windows/home_page_lock_window_layout.h"
#include "windows/main_window_layout.h"
#include "windows/process_rule_window_layout.h"

void StartWithPlayerRule(const TempFolder& run, PelvaneProcess& pelvane, PlayerRuleRun& out) {
    out.player = CopyWindowMaker(run.Path(), "player.exe");
    out.updater = CopyWindowMaker(run.Path(), "updater.exe");
    // An empty path means CopyWindowMaker could not place that copy.
    ASSERT_FALSE(out.player.empty());
    ASSERT_FALSE(out.updater.empty());
    ASSERT_TRUE(pelvane.Start(run.Path()));
    out.main = pelvane.WaitForStartUp();
    ASSERT_NE(out.main, nullptr);
    ASSERT_NO_FATAL_FAILURE(AddProcessRuleInEditor(pelvane, out.main, "player.exe", "updater.exe", "播放器更新程序"));
}

void AddProcessRuleInEditor(const PelvaneProcess& pelvane, HWND main, const char* program, const char* background,
                            const char* remark) {
    ::PostMessageA(ControlAt(main, MainWindowLayout(), "图形按钮2"), BM_CLICK, 0, 0);
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = pelvane.VisibleWindow(kProcessRuleWindowClass)) != nullptr; }, 5000));
    const FormTemplate& layout = ProcessRuleWindowLayout();
    // The boxes are filled with SendMessage, which returns only once the text is set, so all three
    // hold their text before the posted add click is handled.
    for (const auto& [box, text] : {std::pair{"程序进程_编辑框", program}, std::pair{"后台进程_编辑框", background},
                                    std::pair{"进程备注_编辑框", remark}}) {
        ::SendMessageA(ControlAt(editor, layout, box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    ::PostMessageA(ControlAt(editor, layout, "添加进程_按钮"), BM_CLICK, 0, 0);
    // The label must read exactly "1". This holds only if the editor opened with no rules; with
    // existing rules the wait runs out after 5 seconds.
    ASSERT_TRUE(WaitUntil([&] { return WindowText(ControlAt(editor, layout, "进程数量显示_标签")) == "1"; }, 5000));
    ::PostMessageA(editor, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] {
        // The step is over only when the editor is gone and the main window is visible again.
        return pelvane.VisibleWindow(kProcessRuleWindowClass) == nullptr && ::IsWindowVisible(main);
    }, 5000));
}

void LockPresetHomePage(const PelvaneProcess& pelvane, HWND main, const char* radio) {
    ::PostMessageA(ControlAt(main, MainWindowLayout(), "图形按钮3"), BM_CLICK, 0, 0);
    HWND lock = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (lock = pelvane.VisibleWindow("PelvaneHomePageLockWindow")) != nullptr; }, 5000));
    ::SendMessageA(ControlAt(lock, HomePageLockWindowLayout(), radio), BM_CLICK, 0, 0);
    ::PostMessageA(ControlAt(lock, HomePageLockWindowLayout(), "立即锁定_按钮"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.VisibleWindow("PelvaneHomePageLockWindow") == nullptr; }, 5000));
    // The property 主页监控_时钟 appearing on the main window is taken as the sign that monitoring has
    // started.
    ASSERT_TRUE(WaitUntil([&] { return ::GetPropA(main, "主页监控_时钟") != nullptr; }, 5000));
}
