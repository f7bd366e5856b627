#include "popup/window_check.h"

#include "process/window_facts.h"

void CheckPopupWindow(HWND window, const PopupRuleSet& rules, PopupActions& actions) {
    const std::vector<PopupRuleRow>& rows = rules.Rows();
    const std::vector<RuleKeys>& keys = rules.Keys();
    // Under Wine each fact of another program's window is a trip to the server: the class first,
    // which is "" once the window is gone, then the title only if the class leaves a rule.
    const std::wstring className = ClassNameOf(window);
    if (className.empty() || !rules.Index().MayTakeClass(rows, keys, className)) return;
    const std::vector<size_t> found = rules.Index().RulesFor(rows, keys, className, TitleOf(window));
    if (found.empty() || IsOwnWindow(window)) return;
    for (const size_t rule : found) ApplyPopupRule(rows[rule], rules.Actions()[rule], FindPopupWindow(rows[rule]), actions);
}
