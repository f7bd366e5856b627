// The process rule editor opened from the main window.
#include "process/process_rule_list.h"
#include "process/process_rule_window.h"
#include "windows/rule_editor_main.h"

bool RunProcessRuleWindow(MainWindow& main) {
    MainWindowEditorHost host(main, MainTimer::Process, kMainProcessRuleList);
    return RunProcessRuleWindow(host);
}
