// The web-page monitor under Wine, with browser frames and page windows made by helper processes.
// Counts and logs are read back from the run folder (this test program's folder).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/settings_file.h"
#include "process/tests/monitor_test_support.h"
#include "tests/helpers/helper_process.h"
#include "tests/helpers/wait_until.h"
#include "webpage/tests/per_rule_web_page_tick.h"
#include "webpage/web_page_monitor.h"

namespace {

// How long a browser ended by a rule gets to exit before the test counts it as a failure.
constexpr DWORD kExitTimeoutMs = 5000;
// The key in the web-pages settings whose value switches the common browsers on. In the cases
// below, "1" turns it on, "0" and "true" leave it off, and an IEFrame browser acts either way.
constexpr char kCommonBrowsers[] = "支持常见浏览器";

using TickFunction = std::function<void(HWND ruleList, ActionCount& count)>;

// Each window asked of the helper is one --window option. The title is quoted so that spaces stay
// part of it.
std::string WindowOption(const std::string& title) { return " --window --title \"" + title + "\""; }

class WebPageMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both the temporary folder and the run-folder files must be ready before any test writes
        // settings or reads logs.
        ASSERT_FALSE(folder_.Path().empty());
        ASSERT_TRUE(files_.Ready());
    }

    // A running copy of the helper under the image name `name`, making the windows `options` ask for.
    HelperProcess& Start(const std::string& options, const std::string& name = "pages.exe") {
        // One copy of the helper is made per image name and reused. Browser, page and holder
        // processes therefore run under distinct names, which lets an end-by-name be checked
        // against the other processes.
        std::string& exe = exes_[name];
        if (exe.empty()) exe = CopyWindowMaker(folder_.Path(), name);
        // A deque keeps earlier references valid as more processes are added, and tests hold
        // HelperProcess& across later Start calls.
        HelperProcess& process = processes_.emplace_back();
        // A failed start is only reported, together with its options, and the process object is
        // still returned.
        EXPECT_TRUE(process.Start("--stay " + options, exe)) << options;
        return process;
    }

    // A browser frame of `className`, in a process of its own named "pagebrowser.exe".
    HelperProcess& StartBrowser(const std::string& className = "IEFrame") {
        return Start("--window --class \"" + className + "\" --title 浏览器主页", "pagebrowser.exe");
    }

    // Page windows titled `title`, in a process named "pages.exe".
    HelperProcess& StartPage(const std::string& title) { return Start(WindowOption(title)); }

    // Each table-driven case ends with this, so that the next case starts its own browser and
    // pages.
    void StopAll() { processes_.clear(); }

    // A tick as the monitor runs it: the rule set is built from the list's rows at this moment,
    // and actions count through the list's counter.
    void Tick() { WebPageMonitorTick(WebPageRuleSet(ReadWebPageRuleRows(rules_.List())), rules_.Counter()); }

    static std::vector<LogRecord> Log() { return RunFolderFiles::LogRecords(LogKind::WebPage); }

    // Nothing acted: the on-screen count, the stored count and the log all show no action.
    void ExpectNothingCounted() const {
        EXPECT_EQ(rules_.Count(), "0");
        EXPECT_EQ(RunFolderFiles::StoredCount(LogKind::WebPage), "0");
        EXPECT_TRUE(Log().empty());
    }

    TempFolder folder_;
    // Image name mapped to the copied exe's path, filled in by Start on first use.
    std::map<std::string, std::string> exes_;
    std::deque<HelperProcess> processes_;
    RunFolderFiles files_;
    // The rule list with the column headings that rule rows are read under.
    RuleListWindow rules_{{"编号", "网页标题", "网页备注", "执行模式"}};
};

TEST_F(WebPageMonitorTest, WithOnlyAMozillaWindowNothingHappensUntilCommonBrowsersAreOn) {
    StartBrowser("MozillaWindowClass");
    HWND page = StartPage("弹出的广告页").Window(0);
    rules_.SetRows({{"广告页", "", "模拟关闭"}});
    Tick();
    EXPECT_TRUE(::IsWindowVisible(page));
    ExpectNothingCounted();
    // Only this setting changes between the two ticks, so the close in the second tick is due to
    // it alone.
    ASSERT_TRUE(WriteSetting(setting::kWebPages, kCommonBrowsers, "1"));
    Tick();
    EXPECT_FALSE(::IsWindow(page));
    EXPECT_EQ(rules_.Count(), "1");
}

TEST_F(WebPageMonitorTest, TheBrowserFoundInALookAtAllWindowsIsTheOneTheClassLookupsFind) {
    const struct {
        const char* name;
        std::vector<const char*> classes;  // browser frames started, in this order
    } cases[] = {
        {"none", {}},
        {"one", {"Chrome_WidgetWin_1"}},
        {"the first class of the table wins", {"MozillaWindowClass", "iefRAME"}},
        {"the newest window of a class", {"Chrome_WidgetWin_0", "Chrome_WidgetWin_0"}},
        {"not a browser", {"NotABrowserFrame"}},
    };
    // Each case starts its frames in order and takes one census. It then checks that detection
    // from the census and detection by class lookups find the same class and the same window.
    for (const auto& c : cases) {
        for (const char* className : c.classes) StartBrowser(className);
        WindowCensus census;
        census.Take();
        const Browser looked = DetectBrowser();
        const Browser counted = DetectBrowser(census);
        EXPECT_STREQ(counted.className, looked.className) << c.name;
        EXPECT_EQ(counted.firstWindow, looked.firstWindow) << c.name;
        StopAll();
    }
}

TEST_F(WebPageMonitorTest, TheDetectedBrowserAndTheCommonBrowserSwitchDecideWhetherATickActs) {
    const struct {
        const char* browserClass;  // "" for no browser window
        const char* commonBrowsers;
        bool acts;
    } cases[] = {
        {"IEFrame", "0", true},
        {"IEFrame", "1", true},
        {"Chrome_WidgetWin_1", "1", true},
        {"{7597C4B1-F62C-4e83-A35F-8B69C8779DC1}", "1", true},
        {"Chrome_WidgetWin_1", "0", false},
        {"Chrome_WidgetWin_1", "true", false},
        {"NotABrowserFrame", "1", false},
        {"", "1", false},
    };
    // One close rule serves every case; only the setting and the browser class change.
    rules_.SetRows({{"广告页", "", "模拟关闭"}});
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteSetting(setting::kWebPages, kCommonBrowsers, c.commonBrowsers));
        // An empty class starts no browser, so there is nothing to detect.
        if (*c.browserClass) StartBrowser(c.browserClass);
        HWND page = StartPage("弹出的广告页").Window(0);
        Tick();
        // Acting closes the page, so a page window that is gone means the tick acted.
        EXPECT_EQ(!::IsWindow(page), c.acts) << c.browserClass << " / " << c.commonBrowsers;
        StopAll();
    }
}

TEST_F(WebPageMonitorTest, ARuleTitleInAnyVisibleWindowClosesThatWindowCountedAndLogged) {
    HelperProcess& browser = StartBrowser();
    // Two windows in one process, of which only the first holds the rule title; the second window
    // and the browser must stay.
    HelperProcess& pages = Start(WindowOption("记事本 - 广告页面") + WindowOption("无关窗口"));
    rules_.SetRows({{"广告页面", "广告备注", "模拟关闭"}});
    Tick();
    EXPECT_FALSE(::IsWindow(pages.Window(0)));
    EXPECT_TRUE(::IsWindowVisible(pages.Window(1)));
    EXPECT_TRUE(::IsWindowVisible(browser.Window(0)));
    EXPECT_EQ(rules_.Count(), "1");
    // The action reaches both the list's counter and the count stored in the run folder.
    EXPECT_EQ(RunFolderFiles::StoredCount(LogKind::WebPage), "1");
    const std::vector<LogRecord> records = Log();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].time.empty());
    EXPECT_EQ(records[0].second, "广告备注");
    EXPECT_EQ(records[0].third, "模拟关闭");
}

TEST_F(WebPageMonitorTest, AnEmptyRemarkLogsTheRuleTitle) {
    StartBrowser();
    StartPage("记事本 - 广告页面");
    rules_.SetRows({{"广告页面", "", "模拟关闭"}});
    Tick();
    const std::vector<LogRecord> records = Log();
    ASSERT_EQ(records.size(), 1u);
    // With no remark, the log's second field carries the rule title instead.
    EXPECT_EQ(records[0].second, "广告页面");
}

TEST_F(WebPageMonitorTest, AHiddenWindowIsNeverMatched) {
    StartBrowser();
    // Both a close rule and an end rule must pass the hidden window by.
    HelperProcess& pages = Start(WindowOption("隐藏的广告页") + " --hidden");
    rules_.SetRows({{"广告页", "", "模拟关闭"}, {"广告页", "", "结束进程"}});
    Tick();
    EXPECT_TRUE(::IsWindow(pages.Window(0)));
    ExpectNothingCounted();
}

TEST_F(WebPageMonitorTest, EndProcessEndsTheDetectedBrowserWhicheverWindowMatched) {
    HelperProcess& browser = StartBrowser();
    // The page lives in a process with another image name, so ending the browser by name must
    // leave it running.
    HelperProcess& page = Start(WindowOption("广告页面"), "pageholder.exe");
    rules_.SetRows({{"广告页面", "结束浏览器", "结束进程"}});
    Tick();
    // The end mode ends the detected browser's process, not the process that owns the matched
    // window.
    EXPECT_TRUE(browser.WaitForExit(kExitTimeoutMs));
    EXPECT_TRUE(page.Running());
    EXPECT_TRUE(::IsWindowVisible(page.Window(0)));
    const std::vector<LogRecord> records = Log();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].second, "结束浏览器");
    EXPECT_EQ(records[0].third, "结束进程");
}

TEST_F(WebPageMonitorTest, ModeTextsAreComparedExactly) {
    const struct {
        const char* mode;
        bool closes;
    } cases[] = {
        {"模拟关闭", true},
        {" 模拟关闭", false},
        {"关闭", false},
        {"", false},
    };
    StartBrowser();
    // Each case gets a fresh page. Only the exact close text closes it, so over all four cases
    // exactly one action is counted.
    for (const auto& c : cases) {
        HWND page = StartPage("广告页面").Window(0);
        rules_.SetRows({{"广告页面", "", c.mode}});
        Tick();
        EXPECT_EQ(!::IsWindow(page), c.closes) << "'" << c.mode << "'";
    }
    EXPECT_EQ(rules_.Count(), "1");
}

TEST_F(WebPageMonitorTest, AnEmptyRuleTitleMatchesNothing) {
    HelperProcess& browser = StartBrowser();
    HWND page = StartPage("有标题的窗口").Window(0);
    // Rules with empty titles act on nothing: the page stays and the browser is not ended.
    rules_.SetRows({{"", "空标题", "模拟关闭"}, {"", "空标题", "结束进程"}});
    Tick();
    EXPECT_TRUE(::IsWindowVisible(page));
    EXPECT_TRUE(browser.Running());
    ExpectNothingCounted();
}

TEST_F(WebPageMonitorTest, AHungWindowDoesNotFreezeTheTick) {
    StartBrowser();
    // Every visible window's title is read, the hung ones' too.
    HelperProcess& hung = Start("--hang" + WindowOption("卡住的广告页") + WindowOption("卡住的窗口"));
    HWND page = StartPage("正常广告页").Window(0);
    // Two rules name the hung window and one names a normal page; all three are expected to be
    // counted.
    rules_.SetRows({{"卡住的广告页", "", "模拟关闭"}, {"卡住的广告页", "", "模拟关闭"}, {"正常广告页", "", "模拟关闭"}});
    // The tick runs beside this thread, which answers its messages to the rule list and label. It
    // holds only copies, so that a tick stuck on the hung window can be left behind.
    const auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread tick([rules = WebPageRuleSet(ReadWebPageRuleRows(rules_.List())), count = rules_.Counter(), done]() mutable {
        WebPageMonitorTick(rules, count);
        *done = true;
    });
    // The first wait decides the result. Killing the hung helper afterwards lets a stuck tick
    // finish, so that it can be joined.
    const bool finished = WaitUntil([&] { return done->load(); }, 10000);
    hung.Kill();
    if (WaitUntil([&] { return done->load(); }, 10000)) {
        tick.join();
    } else {
        // A tick still stuck after the kill is detached rather than joined, so the test does not
        // block on it.
        tick.detach();
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(::IsWindow(page));
    EXPECT_EQ(rules_.Count(), "3") << "a close is counted whether or not the window answered";
}

TEST_F(WebPageMonitorTest, NeverActsOnItsOwnWindowsOrEndsItsOwnProcess) {
    // This program is the browser: its own frame is the one detected.
    WNDCLASSEXA frameClass{};
    frameClass.cbSize = sizeof frameClass;
    frameClass.lpfnWndProc = ::DefWindowProcA;
    frameClass.hInstance = ::GetModuleHandleA(nullptr);
    frameClass.lpszClassName = "IEFrame";
    // RegisterClassExA fails when this module already has a class of that name, which is why the
    // class is unregistered at the end.
    ASSERT_TRUE(::RegisterClassExA(&frameClass));
    WindowHandle frame(::CreateWindowExA(0, "IEFrame", "自己的浏览器", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                         nullptr, nullptr, frameClass.hInstance, nullptr));
    ASSERT_TRUE(frame);
    HelperProcess& page = Start(WindowOption("外部广告页"), "pageholder.exe");
    // The first rule names this program's own frame. The second names a page in another process
    // with the end mode, which would end the detected browser, and that browser is this process.
    rules_.SetRows({{"自己的浏览器", "", "模拟关闭"}, {"外部广告页", "", "结束进程"}});
    Tick();
    EXPECT_TRUE(::IsWindowVisible(frame.Get()));
    EXPECT_TRUE(page.Running());
    const std::vector<LogRecord> records = Log();
    ASSERT_EQ(records.size(), 1u) << "only the rule that found a window is counted";
    EXPECT_EQ(records[0].second, "外部广告页");
    // The window is destroyed before its class is unregistered, since a class that still has
    // windows cannot be unregistered.
    frame.Reset();
    ::UnregisterClassA("IEFrame", frameClass.hInstance);
}

// One window for the helper to make, and whether it is made hidden.
struct PageWindow {
    const char* title;
    bool hidden;
};

// What a tick left behind: which windows are gone, in the order they were given, and the list's
// count text.
struct Outcome {
    std::vector<bool> closed;
    std::string count;
};

// Reading the titles once per tick must act as a search per rule would when an earlier rule
// closed a window, and must skip hidden windows the same way.
TEST_F(WebPageMonitorTest, ActsAsASearchPerRuleWouldWhenAnEarlierRuleClosedAWindow) {
    // In the third case the window made later is the one closed, as the topmost window that a
    // single rule finds.
    const struct {
        const char* what;
        std::vector<PageWindow> windows;
        std::vector<RowCells> rules;
        std::vector<bool> closed;
        const char* count;
    } cases[] = {
        {"a window closed by an earlier rule is not found again", {{"广告页 甲", false}},
         {{"广告页", "", "模拟关闭"}, {"页 甲", "", "模拟关闭"}}, {true}, "1"},
        {"a later rule finds the next window", {{"广告页 甲", false}, {"广告页 乙", false}},
         {{"广告页", "", "模拟关闭"}, {"广告页", "", "模拟关闭"}}, {true, true}, "2"},
        {"one rule closes one window, the topmost", {{"广告页 甲", false}, {"广告页 乙", false}},
         {{"广告页", "", "模拟关闭"}}, {false, true}, "1"},
        {"a hidden window is never matched", {{"广告页 隐", true}, {"广告页 显", false}},
         {{"广告页", "", "模拟关闭"}, {"广告页", "", "模拟关闭"}}, {false, true}, "1"},
    };
    StartBrowser();
    // Runs one case with one tick function. It starts the case's windows in a fresh helper, ticks
    // once, records which windows are gone, and kills the helper so the next run starts clean.
    const auto run = [&](const auto& c, const TickFunction& tick) {
        std::string options;
        for (const PageWindow& window : c.windows) options += WindowOption(window.title) + (window.hidden ? " --hidden" : "");
        HelperProcess& pages = Start(options);
        std::vector<HWND> windows;
        for (size_t i = 0; i < c.windows.size(); ++i) windows.push_back(pages.Window(static_cast<int>(i)));
        rules_.SetRows(c.rules);
        // Both runs of a case use the same list, so the count is reset before each tick.
        rules_.SetCount("0");
        tick(rules_.List(), rules_.Counter());
        Outcome outcome;
        for (HWND window : windows) outcome.closed.push_back(!::IsWindow(window));
        outcome.count = rules_.Count();
        pages.Kill();
        return outcome;
    };
    for (const auto& c : cases) {
        // Builds the rule set from the list at tick time, as Tick does, but through the
        // TickFunction signature that the per-rule tick shares.
        const Outcome ours = run(c, [](HWND list, ActionCount& count) {
            WebPageMonitorTick(WebPageRuleSet(ReadWebPageRuleRows(list)), count);
        });
        const Outcome perRule = run(c, PerRuleWebPageTick);
        EXPECT_EQ(ours.closed, c.closed) << c.what;
        EXPECT_EQ(ours.count, c.count) << c.what;
        // The per-rule search must leave exactly the same windows closed and reach the same count.
        EXPECT_EQ(perRule.closed, ours.closed) << c.what;
        EXPECT_EQ(perRule.count, ours.count) << c.what;
    }
}

}  // namespace
