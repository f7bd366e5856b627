#pragma once
// One pass of the process monitor over its rules.
#include <string>
#include <vector>

#include "process/process_list.h"
#include "process/process_monitor_rules.h"

// What a tick reads and does. The monitor does it for real; tests and the benchmark record it.
class ProcessActions {
public:
    virtual ~ProcessActions() = default;
    virtual std::vector<ProcessInfo> Snapshot() = 0;
    // True when a process of that name was ended.
    virtual bool Terminate(const std::string& imageName) = 0;
    virtual void Count(const std::string& remark, const std::string& background) = 0;
};

// For each rule in order, ends one instance of its background process when its program and its
// dependent are not running, and counts each ending.
void RunProcessRules(const std::vector<ProcessRuleRow>& rows, ProcessActions& actions);
// The same, for rules whose names are folded already (FoldedNames), as the monitor keeps them.
void RunFoldedProcessRules(const std::vector<ProcessRuleRow>& folded, ProcessActions& actions);
