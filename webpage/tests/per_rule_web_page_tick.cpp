/*
 * Runs a web-page tick the slow way, for comparison. It detects the first browser class that has a
 * window and gives up unless the settings watch that browser. Then, for each rule row, it
 * enumerates all top-level windows, reads each visible one's title by message, and acts on the
 * first that holds the rule title. A close mode sends WM_CLOSE and waits for the answer, an end
 * mode ends the browser's process by its exe name, and each acting rule is counted and logged.
 */
#include "webpage/tests/per_rule_web_page_tick.h"

#include <tlhelp32.h>

#include <string>

#include "logs/activity_log.h"
#include "process/process_list.h"
#include "toolkit/gbk_text.h"
#include "toolkit/handles.h"
#include "toolkit/settings_file.h"
#include "webpage/web_page_monitor.h"

namespace {

struct Search {
    const std::string* part;
    HWND found;
};

std::string MessageTitle(HWND window) {
    const auto length = ::SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // One byte more than the reported length leaves room for the terminating null that WM_GETTEXT
    // writes; the string is then cut to what was copied.
    std::string title(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const auto copied = ::SendMessageA(window, WM_GETTEXT, title.size(), reinterpret_cast<LPARAM>(title.data()));
    title.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return title;
}

BOOL CALLBACK MatchVisibleTitle(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    // Visibility is read from the WS_VISIBLE style bit of the window itself.
    if (!(::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) || !::IsWindow(window)) return TRUE;
    if (!ContainsGbk(MessageTitle(window), *search->part)) return TRUE;
    search->found = window;
    // FALSE stops the enumeration at the first match, so each rule acts on at most one window.
    return FALSE;
}

HWND FindWindowByTitlePart(const std::string& part) {
    Search search{&part, nullptr};
    ::EnumWindows(MatchVisibleTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ExeNameOfWindow(HWND window) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    FileHandle modules(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, owner));
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    // The snapshot's first module is taken as the process's exe. A failed snapshot gives an empty
    // name.
    if (!modules || !::Module32First(modules.Get(), &module)) return {};
    return FileNameOfPath(module.szExePath);
}

}  // namespace

void PerRuleWebPageTick(HWND ruleList, ActionCount& count) {
    const char* detected = "";
    for (const char* className : BrowserWindowClasses()) {
        if (!::FindWindowA(className, nullptr)) continue;
        detected = className;
        break;
    }
    if (!WatchesBrowser(detected, ReadSetting(setting::kWebPages, setting::kCommonBrowsers))) return;
    const std::string browserExe = ExeNameOfWindow(::FindWindowExA(nullptr, nullptr, detected, nullptr));
    for (const WebPageRuleRow& row : ReadWebPageRuleRows(ruleList)) {
        HWND page = FindWindowByTitlePart(row.title);
        if (!page) continue;
        const WebPageMode mode = WebPageModeOf(row.mode);
        if (mode == WebPageMode::Nothing) continue;
        if (mode == WebPageMode::Close) ::SendMessageA(page, WM_CLOSE, 0, 0);
        if (mode == WebPageMode::EndBrowser) (void)TerminateProcessByName(browserExe);
        CountAction(LogKind::WebPage, count, LogTextOf(row), row.mode);
    }
}
