#pragma once
// The main window's hidden rule list and count label, as the popup monitor meets them.
#include <windows.h>

#include <vector>

#include "logs/activity_log.h"
#include "popup/popup_rule_set.h"
#include "popup/popup_rules.h"
#include "toolkit/handles.h"

class RuleList {
public:
    RuleList();
    RuleList(const RuleList&) = delete;
    RuleList& operator=(const RuleList&) = delete;

    [[nodiscard]] HWND List() const { return list_; }
    [[nodiscard]] HWND CountLabel() const { return label_; }
    // The count the label shows.
    [[nodiscard]] ActionCount& Counter() { return count_; }
    // The rules the list shows, as the monitor holds them.
    [[nodiscard]] PopupRuleSet Rules() const;
    void Add(const PopupRuleRow& row);
    void Set(const std::vector<PopupRuleRow>& rows);

private:
    WindowHandle parent_;
    HWND list_ = nullptr;
    HWND label_ = nullptr;
    ActionCount count_;
};
