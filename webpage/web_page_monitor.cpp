#include "webpage/web_page_monitor.h"

#include <set>
#include <string>

#include "app/settings.h"
#include "logs/activity_log.h"
#include "process/process_list.h"
#include "toolkit/handles.h"
#include "webpage/page_windows.h"
#include "windows/list_view.h"

namespace {

enum RuleColumn { kTitle = 1, kRemark, kMode };

// Long enough for a responsive window to handle WM_CLOSE, so that the next rule finds it gone;
// short enough that a hung one does not freeze the tick.
constexpr UINT kCloseWaitMs = 300;

struct Browser {
    const char* className = "";
    HWND firstWindow = nullptr;
};

Browser DetectBrowser() {
    for (const char* className : BrowserWindowClasses()) {
        if (HWND window = ::FindWindowA(className, nullptr)) return {className, window};
    }
    return {};
}

std::string ExeNameOfWindow(HWND window) {
    DWORD owner = 0;
    if (!::GetWindowThreadProcessId(window, &owner)) return {};
    KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, owner));
    if (!process) return {};
    char path[MAX_PATH] = {};
    DWORD length = sizeof path;
    if (!::QueryFullProcessImageNameA(process.Get(), 0, path, &length)) return {};
    return FileNameOfPath(std::string(path, length));
}

// Sends WM_CLOSE; the answer is not used. A window that did not answer in time is not waited for
// again in the same tick: the close is only posted to it.
class PageCloser {
public:
    void Close(HWND window) {
        if (unanswered_.count(window)) {
            ::PostMessageA(window, WM_CLOSE, 0, 0);
            return;
        }
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, kCloseWaitMs, &answer)) {
            unanswered_.insert(window);
        }
    }

private:
    std::set<HWND> unanswered_;
};

}  // namespace

std::vector<WebPageRuleRow> ReadWebPageRuleRows(HWND list) {
    const int count = ListRowCount(list);
    std::vector<WebPageRuleRow> rows;
    rows.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int row = 0; row < count; ++row) {
        rows.push_back({ListCell(list, row, kTitle), ListCell(list, row, kRemark), ListCell(list, row, kMode)});
    }
    return rows;
}

void WebPageMonitorTick(HWND ruleList, HWND countLabel) {
    const Browser browser = DetectBrowser();
    if (!WatchesBrowser(browser.className, ReadSetting(setting::kWebPages, "支持常见浏览器"))) return;
    const std::vector<WebPageRuleRow> rows = ReadWebPageRuleRows(ruleList);
    if (rows.empty()) return;
    const std::string browserExe = ExeNameOfWindow(browser.firstWindow);
    // Every title is read once here; each rule then re-checks only the window it would act on.
    const PageWindows windows;
    PageCloser closer;
    for (const WebPageRuleRow& row : rows) {
        const WebPageMode mode = WebPageModeOf(row.mode);
        if (mode == WebPageMode::Nothing) continue;
        HWND page = windows.FindWindowByTitlePart(row.title);
        if (!page) continue;
        if (mode == WebPageMode::Close) closer.Close(page);
        if (mode == WebPageMode::EndBrowser) (void)TerminateProcessByName(browserExe);
        CountAction(LogKind::WebPage, countLabel, LogTextOf(row), row.mode);
    }
}
