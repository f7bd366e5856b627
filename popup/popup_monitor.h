#pragma once
// The popup monitor: the handler of the main window's 500 ms popup timer.
#include <windows.h>

#include <string>
#include <vector>

#include "logs/activity_log.h"
#include "popup/pending_closes.h"
#include "popup/popup_rule_set.h"
#include "popup/popup_rules.h"

// The rows of the rule list `弹窗信息_超级列表框` (a report list in this process), in list order.
std::vector<PopupRuleRow> ReadPopupRuleRows(HWND list);

// One tick: closes or hides the windows the rules find, ends their programs when a rule names one,
// and counts closings on `count` (`弹窗关闭数量_标签`) and in the popup log. A closing whose
// answer the tick did not wait for goes to `pending`, and is counted by a later tick once its window
// is gone; one whose window stays (refusing, or hung) never is.
void PopupMonitorTick(const PopupRuleSet& rules, ActionCount& count, PendingCloses& pending);

// The tick's work for one window an event named, at once: the rules that may find it act as they
// would at a tick (CheckPopupWindow), closings counted and pending ones taken up the same way.
void CheckWindowForPopupRules(const PopupRuleSet& rules, ActionCount& count, PendingCloses& pending, HWND window);

// The top-level windows of other programs whose title contains `title`; none for an empty title.
std::vector<HWND> WindowsWithTitlePart(const std::string& title);

// Hides every top-level window of another program whose title contains `title`, and tells how
// many of them showed until now. An empty title hides nothing, since every title would contain it.
int HideWindowsByTitle(const std::string& title);

// The windows a "隐藏" rule hides: those whose title contains the rule's title; for a rule without
// a title, those of exactly its class and, when it gives one, its client size (the windows its
// lookup finds). Never this program's own.
std::vector<HWND> WindowsToHide(const PopupRuleRow& row);
// Hides them, and tells how many of them showed until now.
int HideRuleWindows(const PopupRuleRow& row);
