/*
 * Writes rule tables and the monitor switches into a run folder's config folder. Each rule kind is
 * numbered from 0, and the number picks its names and its variant. AddRules opens a table, adds
 * one record per number and stops at the first failure.
 */
#include "tests/helpers/rule_seeding.h"

#include <string>

#include "app/monitor_state_table.h"
#include "popup/popup_rule_table.h"
#include "process/process_rule_table.h"
#include "store/scoped_table.h"
#include "webpage/web_rule_table.h"

namespace {

// The class of window_maker's windows: some rules name a class that has windows, so that their
// lookups find windows of another title or size.
constexpr char kOrdinaryClass[] = "PelvaneTestWindow";

PopupRuleInput PopupRuleNumber(int i) {
    const std::string n = std::to_string(i);
    // With i = 3 the rule gets the ordinary class and, since 3 % 3 is 0, both class and title.
    // With i = 4 it gets a class of its own but is title-only, so that class goes unused.
    const std::string className = i % 2 ? kOrdinaryClass : "广告窗口类" + n;
    switch (i % 3) {
    case 0:
        return {"广告弹窗" + n, className, std::string(), std::string(), "类名和标题" + n, 0};
    case 1:
        return {"推广窗口" + n, "", std::string(), std::string(), "只有标题" + n, 0};
    default:
        return {"", className, std::string(), "123x45", "类名和尺寸" + n, 0};
    }
}

ProcessRuleRow ProcessRuleNumber(int i) {
    const std::string n = std::to_string(i);
    return {"program" + n + ".exe", "adservice" + n + ".exe", i % 2 ? "helper" + n + ".exe" : "", "后台" + n};
}

WebPageRule WebRuleNumber(int i) { return {"广告网页" + std::to_string(i), i % 2, "网页" + std::to_string(i)}; }

template <typename Values>
bool AddRules(const std::string& path, int count, Values valuesOf) {
    const ScopedTable table(path, kTablePassword);
    if (!table.IsOpen()) return false;
    for (int i = 0; i < count; ++i) {
        if (!AddRecord(valuesOf(i))) return false;
    }
    return true;
}

bool SetSwitches(const std::string& path, bool on) {
    // The state table is created before it is opened, as SeedRunFolder does for the rule tables.
    CreateMonitorStateIfMissing(path);
    const ScopedTable state(path, kTablePassword);
    return state.IsOpen() && ModifyRecord({on, on, on, std::string(), false, on});
}
}  // namespace

bool SeedRunFolder(const std::string& run, bool monitorsOn, int count) {
    ::CreateDirectoryA((run + "\\config").c_str(), nullptr);
    CreatePopupRuleTableIfMissing(run + kPopupRuleFile);
    CreateProcessRuleTableIfMissing(run + kProcessRuleFile);
    CreateWebRuleTableIfMissing(run + kWebRuleFile);
    // The && chain stops at the first table that fails, so the later tables and the switches are
    // then left unwritten.
    return AddRules(run + kPopupRuleFile, count, [](int i) { return PopupRuleValues(PopupRuleNumber(i)); }) &&
           AddRules(run + kProcessRuleFile, count, [](int i) { return ProcessRuleValues(ProcessRuleNumber(i)); }) &&
           AddRules(run + kWebRuleFile, count, [](int i) { return WebPageRuleValues(WebRuleNumber(i)); }) &&
           SetSwitches(run + kMonitorStateFile, monitorsOn);
}
