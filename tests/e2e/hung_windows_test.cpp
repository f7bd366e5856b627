// Hung programs whose windows the rules match must not freeze Pelvane's own window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/monitor_state_table.h"
#include "popup/popup_rule_table.h"
#include "store/scoped_table.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/wait_until.h"

namespace {
constexpr int kHungWindows = 20;

// How long the window takes to be minimised or restored by a posted system command.
DWORD Answer(HWND window, WPARAM command, bool iconic) {
    const ULONGLONG start = ::GetTickCount64();
    ::PostMessageA(window, WM_SYSCOMMAND, command, 0);
    if (!WaitUntil([&] { return (::IsIconic(window) != FALSE) == iconic; }, 10000)) return 10000;
    return static_cast<DWORD>(::GetTickCount64() - start);
}

TEST(HungWindows, TwentyHungMatchingWindowsLeaveTheMainWindowAnswering) {
    TempFolder run;
    {
        // A first start makes the run folder; the rules and the switch are then stored as the user
        // would leave them.
        PelvaneProcess first;
        ASSERT_TRUE(first.Start(run.Path()));
        ASSERT_NE(first.WaitForStartUp(), nullptr);
    }
    {
        const ScopedTable rules(run / "config\\弹窗管理.zqx", kTablePassword);
        ASSERT_TRUE(rules.IsOpen());
        for (int n = 1; n <= kHungWindows; ++n) {
            ASSERT_TRUE(AddRecord(PopupRuleValues({"卡住的弹窗" + std::to_string(n), "", "", "", "卡住", 0})));
        }
    }
    {
        const ScopedTable state(run / "config\\config.zqx", kTablePassword);
        ASSERT_TRUE(state.IsOpen());
        ASSERT_TRUE(ModifyRecord({true}));
    }
    HelperProcess hung;
    ASSERT_TRUE(hung.Start("--hang --window --title 卡住的弹窗{n} --count " + std::to_string(kHungWindows)));

    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(::GetPropA(main, "弹窗监控_时钟"), nullptr);
    // Past the five seconds after which the system calls a window hung.
    DWORD slowest = 0;
    const ULONGLONG end = ::GetTickCount64() + 8000;
    while (::GetTickCount64() < end) {
        slowest = std::max(slowest, Answer(main, SC_MINIMIZE, true));
        slowest = std::max(slowest, Answer(main, SC_RESTORE, false));
    }
    std::printf("slowest answer while 20 hung windows are matched: %lu ms\n", slowest);
    EXPECT_LT(slowest, 1000u);
    EXPECT_TRUE(hung.Running()) << "a window that never answered is not counted as closed";
    EXPECT_TRUE(pelvane.Running());
}
}  // namespace
