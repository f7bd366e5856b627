/*
 * Holds one constant row per monitor and hands it out either as the whole table or by kind. KindOf
 * uses the kind's number directly as the array index, so the rows must sit in LogKind's order. A
 * compile-time check enforces that order. Adding a kind means adding a row and enlarging both
 * arrays.
 */
#include "app/monitor_kinds.h"

#include "app/main_window_controls.h"
#include "app/monitor_state_table.h"

namespace {
constexpr std::array<MonitorKind, 4> kKinds{{
    {LogKind::Popup, "弹窗监控_时钟", kPopupPeriod, state_field::kPopupOn, main_control::kPopupSwitch,
     "弹窗关闭数量_标签", main_control::kPopupRules, "关闭弹窗日志", "选择框2"},
    {LogKind::Process, "进程监控_时钟", kProcessPeriod, state_field::kProcessOn, main_control::kProcessSwitch,
     "进程关闭数量_标签", main_control::kProcessRules, "关闭进程日志", "选择框3"},
    {LogKind::HomePage, "主页监控_时钟", kHomePagePeriod, state_field::kHomeOn, main_control::kHomePageSwitch,
     "已保护主页数量_标签", nullptr, "保护主页日志", "选择框4"},
    {LogKind::WebPage, "网页监控_时钟", kWebPagePeriod, state_field::kWebOn, main_control::kWebPageSwitch,
     "已关闭网页数量_标签", main_control::kWebPageRules, "关闭网页日志", "选择框6"},
}};

constexpr bool InLogKindOrder() {
    for (size_t i = 0; i < kKinds.size(); ++i) {
        // A row out of place fails the build instead of quietly returning another monitor's
        // settings.
        if (static_cast<size_t>(kKinds[i].kind) != i) return false;
    }
    return true;
}
static_assert(InLogKindOrder(), "a kind's row is found by its number");
}  // namespace

const std::array<MonitorKind, 4>& MonitorKinds() { return kKinds; }

// The kind must be one of the four, since its number indexes the array unchecked.
const MonitorKind& KindOf(LogKind kind) { return kKinds[static_cast<size_t>(kind)]; }
