// The popup rule editor opened from the main window.
#include "popup/popup_rule_list.h"
#include "popup/popup_rule_window.h"
#include "windows/rule_editor_main.h"

bool RunPopupRuleWindow(MainWindow& main) {
    MainWindowEditorHost host(main, MainTimer::Popup, kMainPopupRuleList);
    return RunPopupRuleWindow(host);
}
