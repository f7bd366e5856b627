/*
 * Answers the trial button without touching any window: it detects the browser as the monitor
 * does, reads the common-browser setting, takes one PageWindows, and, when the browser condition
 * holds, runs the tick's rule pass with TrialActions, which only record. The reply has three parts
 * joined by blank lines: the windows whose title holds the rule's title, the browser condition,
 * and what the next tick would do.
 */
#include "webpage/web_page_rule_trial.h"

#include <vector>

#include "process/window_facts.h"
#include "toolkit/gbk_text.h"
#include "toolkit/settings_file.h"
#include "webpage/web_page_monitor.h"
#include "webpage/web_page_tick.h"
#include "windows/rule_editor.h"

namespace {
// How many matching windows the reply lists.
constexpr size_t kWindowsShown = 3;

// The tick's own decisions, with every action only written down.
class TrialActions final : public WebPageActions {
public:
    // With a single row the pass calls Close or Terminate at most once, so keeping the last call
    // is enough.
    void Close(HWND page) override { closed_ = page; }
    void Terminate(const std::string& browserExe) override {
        endsBrowser_ = true;
        ended_ = browserExe;
    }
    // Nothing is counted or logged in a trial.
    void Count(const std::string&, const std::string&) override {}

    [[nodiscard]] HWND Closed() const { return closed_; }
    [[nodiscard]] bool EndsBrowser() const { return endsBrowser_; }
    [[nodiscard]] const std::string& Ended() const { return ended_; }

private:
    HWND closed_ = nullptr;
    bool endsBrowser_ = false;
    std::string ended_;
};

std::string ProcessOf(HWND window) { return FileNameOfPath(ExePathOfWindow(window)); }

// Every window the monitor looks at whose title holds the part, not only the first one it takes.
std::string PagesLine(const PageWindows& windows, const std::string& part) {
    std::vector<std::string> lines;
    for (const PageWindows::Listed* window : windows.WindowsWithTitlePart(part)) {
        lines.push_back("“" + window->title + "” 进程 " + ProcessOf(window->window));
    }
    if (lines.empty()) return "没有标题包含“" + part + "”的窗口";
    return "标题包含“" + part + "”的窗口：\r\n" + FirstLines(lines, kWindowsShown);
}

std::string BrowserLine(const Browser& browser, bool commonBrowsers, bool watched) {
    const std::string which = commonBrowsers ? "Internet Explorer 或常见浏览器（已开启“支持常见浏览器”）"
                                             : "Internet Explorer（未开启“支持常见浏览器”）";
    std::string text = "浏览器条件：" + which + "\r\n";
    // An empty class name is how DetectBrowser reports that no browser window is open.
    if (*browser.className == '\0') return text + "没有检测到浏览器窗口：不满足";
    text += "检测到浏览器窗口 " + std::string(browser.className) + " 进程 " + ProcessOf(browser.firstWindow);
    return text + (watched ? "：满足" : "：不满足");
}

std::string Outcome(const TrialActions& actions, bool watched) {
    // Ending the browser is checked first; with one row only one of the two can have been
    // recorded.
    if (actions.EndsBrowser()) return "下次检查时会结束浏览器进程 " + actions.Ended();
    if (actions.Closed()) return "下次检查时会模拟关闭“" + WindowTitle(actions.Closed()) + "”";
    return watched ? "下次检查时不会处理任何网页" : "下次检查时不会处理任何网页：浏览器条件不满足";
}

}  // namespace

std::string TryWebPageRule(const WebPageRuleRow& row) {
    const Browser browser = DetectBrowser();
    const std::string commonSetting = ReadSetting(setting::kWebPages, setting::kCommonBrowsers);
    const bool watched = WatchesBrowser(browser.className, commonSetting);
    // The one PageWindows serves both the rule pass and PagesLine, so the listed windows and the
    // outcome are judged on the same windows.
    const PageWindows windows;
    TrialActions actions;
    // When the condition fails the actions stay empty, and Outcome says the condition was not met.
    if (watched) RunWebPageRules({row}, windows, ProcessOf(browser.firstWindow), actions);
    return PagesLine(windows, row.title) + "\r\n\r\n" + BrowserLine(browser, commonSetting == "1", watched) + "\r\n\r\n" +
           Outcome(actions, watched);
}
