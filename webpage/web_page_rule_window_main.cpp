// The web-page rule editor opened from the main window.
#include "webpage/web_page_rule_list.h"
#include "webpage/web_page_rule_window.h"
#include "windows/rule_editor_main.h"

bool RunWebPageRuleWindow(MainWindow& main) {
    MainWindowEditorHost host(main, MainTimer::WebPage, kMainWebPageRuleList);
    return RunWebPageRuleWindow(host);
}
