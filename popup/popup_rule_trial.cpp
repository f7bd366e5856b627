/*
 * Runs one rule through RunPopupRules with TrialActions, which writes down the windows the rule
 * would close or hide and the program it would end, but acts on none of them. If something would
 * be acted on, the first of those windows are described. If not, FindPopupWindow is asked again to
 * explain why: the window found is left alone because of its size or because it is already hidden,
 * or there is a near miss that matches only the class or only the title.
 */
#include "popup/popup_rule_trial.h"

#include <vector>

#include "popup/popup_monitor.h"
#include "popup/popup_tick.h"
#include "process/window_facts.h"
#include "toolkit/gbk_text.h"
#include "windows/rule_editor.h"

namespace {
// At most this many windows are described (FirstLines).
constexpr size_t kWindowsShown = 3;

// The tick's own decisions, with every action only written down.
class TrialActions final : public PopupActions {
public:
    // Every close is answered as done, and no message is sent.
    CloseAnswer Close(HWND window) override {
        acted_.push_back(window);
        return CloseAnswer::Closed;
    }
    // Nothing is left pending in a trial, so nothing is counted later.
    void CountWhenGone(HWND, const PopupRuleRow&) override {}
    // Picks the same windows as HideRuleWindows, but only writes down those shown now. Windows
    // already hidden are skipped, so the result tells whether hiding would change anything.
    bool Hide(const PopupRuleRow& row) override {
        bool any = false;
        for (HWND window : WindowsToHide(row)) {
            if (!IsWindowShown(window)) continue;
            acted_.push_back(window);
            any = true;
        }
        return any;
    }
    // Only the last program named is kept.
    void Terminate(const std::string& processName) override { ended_ = processName; }
    void LogHidden(const std::string&, const std::string&) override {}
    void CountClosed(const std::string&, const std::string&) override {}

    [[nodiscard]] const std::vector<HWND>& Acted() const { return acted_; }
    [[nodiscard]] const std::string& Ended() const { return ended_; }

private:
    std::vector<HWND> acted_;
    std::string ended_;
};

// The client size in the "WxH" text the rules compare, such as "640x480".
std::string ClientSize(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return SizeText(client.right, client.bottom);
}

std::string ClassOf(HWND window) {
    // A class name longer than 255 chars is cut short.
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string Described(HWND window) {
    return "“" + WindowTitle(window) + "” 类名 " + ClassOf(window) + " 尺寸 " + ClientSize(window) + " 进程 " +
           FileNameOfPath(ExePathOfWindow(window));
}

std::string ActedText(const PopupRuleRow& row, const TrialActions& actions) {
    std::vector<std::string> lines;
    for (HWND window : actions.Acted()) lines.push_back(Described(window));
    // Any mode other than hide is reported as a close. A "无动作" rule never gets here, because
    // TryPopupRule returns before this.
    const char* verb = ModeOf(row.mode) == PopupMode::Hide ? "隐藏" : "关闭";
    std::string text = "此规则现在会" + std::string(verb) + "：\r\n" + FirstLines(lines, kWindowsShown);
    if (!actions.Ended().empty()) text += "\r\n并结束进程 " + actions.Ended();
    return text;
}

// A window the lookup found, which the rule still leaves alone.
std::string WhyFoundIsLeft(const PopupRuleRow& row, HWND found) {
    const std::string size = ClientSize(found);
    // A size that does not fit is reported first, with the actual size. Otherwise the found window
    // is explained as one whose rule's windows are already hidden.
    if (!RuleApplies(row.size, size, true)) return "窗口尺寸不符：实际 " + size + "\r\n" + Described(found);
    if (row.title.empty()) return "类名为 " + row.className + " 的窗口都已隐藏";
    return "标题包含“" + row.title + "”的窗口都已隐藏";
}

// The lookup found nothing: a window that has the rule's class or title but not both is the
// nearest miss.
std::string WhyNoneFound(const PopupRuleRow& row) {
    // Copies with the title or the class cleared let FindPopupWindow search on one key alone. This
    // is tried only when the rule has both, and the class-only search comes first, so a title
    // mismatch is reported before a class mismatch.
    PopupRuleRow byClass = row;
    byClass.title.clear();
    PopupRuleRow byTitle = row;
    byTitle.className.clear();
    if (!row.className.empty() && !row.title.empty()) {
        if (HWND window = FindPopupWindow(byClass)) return "窗口标题不符：实际 “" + WindowTitle(window) + "”\r\n" + Described(window);
        if (HWND window = FindPopupWindow(byTitle)) return "窗口类名不符：实际 " + ClassOf(window) + "\r\n" + Described(window);
    }
    if (!row.title.empty()) return "没有标题为“" + row.title + "”的窗口";
    return "没有类名为 " + row.className + " 的窗口";
}
}  // namespace

std::string TryPopupRule(const PopupRuleRow& row) {
    // A "无动作" rule is answered without any lookup.
    if (ModeOf(row.mode) == PopupMode::Nothing) return "执行模式为“无动作”：此规则不处理任何窗口";
    TrialActions actions;
    // The rule is run as a set of one, so only its own lookups and actions are written down.
    RunPopupRules({row}, actions);
    if (!actions.Acted().empty()) return ActedText(row, actions);
    if (HWND found = FindPopupWindow(row)) return WhyFoundIsLeft(row, found);
    return WhyNoneFound(row);
}
