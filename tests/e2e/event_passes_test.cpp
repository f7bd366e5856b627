// Monitors acting on events, not only on their timers: each test slows the monitor's timer to an
// hour through the automation message, so that only an event pass can have acted.
#include <gtest/gtest.h>

#include <string>

#include "app/app_constants.h"
#include "homepage/home_pages.h"
#include "popup/popup_rule_table.h"
#include "store/scoped_table.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/e2e/user_steps.h"
#include "tests/helpers/wait_until.h"
#include "webpage/web_rule_table.h"
#include "windows/main_window_layout.h"

namespace {
// 3 600 000 ms; SlowTimer posts it as the new period.
constexpr UINT kHour = 3600000;
// wParam values of the period message, one for each monitor timer; each test passes its timer's
// index with that timer's property name.
constexpr WPARAM kPopupTimer = 0;
constexpr WPARAM kProcessTimer = 1;
constexpr WPARAM kHomePageTimer = 2;
constexpr WPARAM kWebPageTimer = 3;
// The per-user key whose Start Page value the home page test overwrites and reads back.
constexpr char kIeMain[] = "Software\\Microsoft\\Internet Explorer\\Main";

// The timer keeps running, an hour apart: nothing a test waits for comes from it.
void SlowTimer(HWND main, WPARAM timer, const char* property) {
    ::PostMessageA(main, ::RegisterWindowMessageA(kTimerPeriodMessageName), timer, kHour);
    // The property named after the timer holds its period; reading kHour shows the message was
    // handled, and the test fails after 5 s otherwise.
    ASSERT_TRUE(WaitUntil([&] { return reinterpret_cast<UINT_PTR>(::GetPropA(main, property)) == kHour; }, 5000));
}

// The counter label's text, compared as a decimal string.
std::string CountText(HWND main, const char* label) { return WindowText(ControlAt(main, MainWindowLayout(), label)); }

// A run folder with one popup rule for 300x200 dialogs, the popup switch as given.
void SeedPopupRule(const TempFolder& run, bool switchOn) {
    {
        // A first run creates the config tables, and its scope closes before they are opened.
        PelvaneProcess first;
        ASSERT_TRUE(first.Start(run.Path()));
        ASSERT_NE(first.WaitForStartUp(), nullptr);
    }
    {
        // The rule matches class #32770 at size 300x200; this block closes the rules table before
        // config.zqx is opened.
        const ScopedTable rules(run / "config\\弹窗管理.zqx", kTablePassword);
        ASSERT_TRUE(rules.IsOpen());
        ASSERT_TRUE(AddRecord(PopupRuleValues({"", "#32770", std::nullopt, "300x200", "事件测试", 0})));
    }
    const ScopedTable state(run / "config\\config.zqx", kTablePassword);
    ASSERT_TRUE(state.IsOpen());
    ASSERT_TRUE(ModifyRecord({switchOn}));
}

// The popup timer is slowed only after start-up, so the dialog opened afterwards can only be
// closed by a window event.
TEST(EventPasses, AMatchingDialogIsClosedByTheWindowEventAloneAndOthersAreLeft) {
    TempFolder run;
    SeedPopupRule(run, true);
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    SlowTimer(main, kPopupTimer, "弹窗监控_时钟");

    HelperProcess matching;
    ASSERT_TRUE(matching.Start("--window --class #32770 --size 300x200"));
    HWND dialog = matching.Window(0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, 10000)) << "closed with the timer an hour away";
    EXPECT_TRUE(WaitUntil([&] { return CountText(main, "弹窗关闭数量_标签") == "1"; }, 5000))
        << "counted as a timer pass counts";

    HelperProcess other;
    ASSERT_TRUE(other.Start("--window --class #32770 --size 301x200"));
    HWND wider = other.Window(0);
    // A 301x200 dialog must still exist after 2 s, and the count stays at 1.
    EXPECT_FALSE(WaitUntil([&] { return !::IsWindow(wider); }, 2000)) << "a 301x200 dialog is left alone";
    EXPECT_EQ(CountText(main, "弹窗关闭数量_标签"), "1");
}

TEST(EventPasses, ABrowserPageIsClosedByTheWindowEventAloneAndOthersAreLeft) {
    TempFolder run;
    {
        PelvaneProcess first;
        ASSERT_TRUE(first.Start(run.Path()));
        ASSERT_NE(first.WaitForStartUp(), nullptr);
    }
    {
        const ScopedTable rules(run / "config\\网页管理.zqx", kTablePassword);
        ASSERT_TRUE(rules.IsOpen());
        ASSERT_TRUE(AddRecord(WebPageRuleValues({"事件广告页", 0, "事件网页"})));
    }
    {
        const ScopedTable state(run / "config\\config.zqx", kTablePassword);
        ASSERT_TRUE(state.IsOpen());
        // Six values, only the last true; the web page timer is then slowed after start-up.
        ASSERT_TRUE(ModifyRecord({false, false, false, std::string(), false, true}));
    }
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    SlowTimer(main, kWebPageTimer, "网页监控_时钟");
    HelperProcess browser;
    // An IEFrame window is started and kept before the pages appear.
    ASSERT_TRUE(browser.Start("--stay --window --class IEFrame --title 浏览器主页"));

    HelperProcess pages;
    // Two windows from one helper: Window(0)'s title contains the rule's text and must close,
    // Window(1)'s does not and must stay visible.
    ASSERT_TRUE(pages.Start("--stay --window --title 弹出的事件广告页 --window --title 普通网页"));
    HWND page = pages.Window(0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(page); }, 10000)) << "closed with the timer an hour away";
    EXPECT_TRUE(WaitUntil([&] { return CountText(main, "已关闭网页数量_标签") == "1"; }, 5000));
    EXPECT_TRUE(::IsWindowVisible(pages.Window(1))) << "a page no rule names is left alone";
    EXPECT_EQ(CountText(main, "已关闭网页数量_标签"), "1");
}

TEST(EventPasses, WithTheSwitchOffNoEventPassRuns) {
    TempFolder run;
    SeedPopupRule(run, false);
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    // With the switch off the popup timer property is absent, so no period message is sent.
    ASSERT_EQ(::GetPropA(main, "弹窗监控_时钟"), nullptr);

    HelperProcess matching;
    ASSERT_TRUE(matching.Start("--window --class #32770 --size 300x200"));
    HWND dialog = matching.Window(0);
    // The matching dialog must survive 2 s, with the count still 0.
    EXPECT_FALSE(WaitUntil([&] { return !::IsWindow(dialog); }, 2000));
    EXPECT_EQ(CountText(main, "弹窗关闭数量_标签"), "0");
}

TEST(EventPasses, AChangedStartPageIsSetBackByTheRegistryNotification) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    // The preset chosen with 单选框2 is expected back as kPresetHomePages[1].
    ASSERT_NO_FATAL_FAILURE(LockPresetHomePage(pelvane, main, "单选框2"));
    SlowTimer(main, kHomePageTimer, "主页监控_时钟");

    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, kIeMain, &key), ERROR_SUCCESS);
    // The written size includes the terminating null.
    const std::string hijacker = "http://hijacker.example/";
    ::RegSetValueExA(key, "Start Page", 0, REG_SZ, reinterpret_cast<const BYTE*>(hijacker.c_str()),
                     static_cast<DWORD>(hijacker.size() + 1));
    const std::string preset(kPresetHomePages[1].address);
    EXPECT_TRUE(WaitUntil([&] {
        char value[2048] = {};
        DWORD size = sizeof value;
        // Only a REG_SZ value is read; the wait passes once it equals the preset address again.
        return ::RegGetValueA(key, nullptr, "Start Page", RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS &&
               value == preset;
    }, 10000)) << "set back with the timer an hour away";
    ::RegCloseKey(key);
    EXPECT_TRUE(WaitUntil([&] { return CountText(main, "已保护主页数量_标签") == "1"; }, 5000));
}

TEST(EventPasses, ABackgroundProcessIsEndedWhenItsProgramExits) {
    TempFolder run;
    PelvaneProcess pelvane;
    PlayerRuleRun started;
    ASSERT_NO_FATAL_FAILURE(StartWithPlayerRule(run, pelvane, started));
    const HWND main = started.main;
    const std::string& player = started.player;
    const std::string& updater = started.updater;
    HelperProcess playerProcess;
    ASSERT_TRUE(playerProcess.Start("--stay", player));
    HelperProcess updaterProcess;
    ASSERT_TRUE(updaterProcess.Start("--stay", updater));
    ::PostMessageA(ControlAt(main, MainWindowLayout(), "进程监控状态显示_按钮"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::GetPropA(main, "进程监控_时钟") != nullptr; }, 5000));
    // One tick of the 3-second timer sees player.exe running and starts watching it.
    EXPECT_FALSE(updaterProcess.WaitForExit(4000)) << "nothing is ended while player.exe runs";
    // The timer is slowed only after a tick has seen player.exe, so the later end can only come
    // from the exit event.
    SlowTimer(main, kProcessTimer, "进程监控_时钟");

    playerProcess.Kill();
    EXPECT_TRUE(updaterProcess.WaitForExit(10000)) << "ended on player.exe's exit, with the timer an hour away";
    EXPECT_TRUE(WaitUntil([&] { return CountText(main, "进程关闭数量_标签") == "1"; }, 5000));
}
}  // namespace
