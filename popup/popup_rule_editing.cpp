// The popup rule editor's changes to the rule table, add and modify, and trying the rule typed.
#include "popup/popup_rule_editor.h"
#include "popup/popup_rule_trial.h"
#include "popup/popup_rule_text.h"
#include "store/table_store.h"
#include "windows/message_texts.h"

namespace {
constexpr char kAddNeedsTitleOrClass[] = "【窗口标题】与【窗口类名】必填一项才能添加，请确定后重新添加！";
constexpr char kAddNeedsSize[] = "此类型窗口必须添加窗口尺寸，请填写正确尺寸，然后选中 添加尺寸 选项再添加！";
constexpr char kModifyNeedsTitleOrClass[] = "【窗口标题】与【窗口类名】必填一项才能修改，请确定后重新修改！";
constexpr char kModifyNeedsSize[] = "此类型窗口必须添加窗口尺寸，请填写正确尺寸，然后选中 添加尺寸 选项再修改！";

// An unchecked size box stores no size, which a nameless dialog needs.
PopupRuleCheck CheckOf(const PopupRuleInput& rule) {
    return CheckPopupRule(rule.title, rule.className, rule.size.value_or(""), rule.size.has_value());
}
}  // namespace

// A rule that may not be stored gets its message; after the size message the list is still
// reloaded and the last rule shown.
void PopupRuleEditor::Add() {
    const PopupRuleInput rule = ReadBoxes();
    const PopupRuleCheck check = CheckOf(rule);
    if (check == PopupRuleCheck::NeedsTitleOrClass) {
        Message(kAddNeedsTitleOrClass, kNoticeCaption, kWarningButtons);
        return;
    }
    if (check == PopupRuleCheck::NeedsSize) Message(kAddNeedsSize, kNoticeCaption, kWarningButtons);
    const bool ok = check == PopupRuleCheck::Ok;
    if (!UseTable()) {
        if (ok) TellNotSaved();
        return;
    }
    // An unchecked box stores its field empty, whatever the box holds.
    if (ok && !TextsFit(PopupRuleValues(rule), "添加")) return;
    if (ok && !AddRecord(PopupRuleValues(rule))) return TellNotSaved();
    ShowLastRule();
}

// The boxes keep what the user typed; the current rule stays the one shown.
void PopupRuleEditor::Modify() {
    const PopupRuleInput rule = ReadBoxes();
    const PopupRuleCheck check = CheckOf(rule);
    if (check == PopupRuleCheck::NeedsTitleOrClass) {
        Message(kModifyNeedsTitleOrClass, kNoticeCaption, kWarningButtons);
        return;
    }
    if (check == PopupRuleCheck::NeedsSize) Message(kModifyNeedsSize, kNoticeCaption, kWarningButtons);
    const bool ok = check == PopupRuleCheck::Ok;
    if (!UseTable()) {
        if (ok) TellNotSaved();
        return;
    }
    // An unchecked box keeps its field as stored. With no rules there is nothing to change.
    if (ok && CurrentRecordNumber() > 0 && !TextsFit(PopupRuleValues(rule), "修改")) return;
    if (ok && CurrentRecordNumber() > 0 && !ModifyRecord(PopupRuleValues(rule))) return TellNotSaved();
    ReloadStayingOnShownRule();
}


// The rule as Add would store it, tried as the monitor would read it back from its list; a rule
// Add refuses gets Add's message.
void PopupRuleEditor::TryRule() {
    const PopupRuleInput rule = ReadBoxes();
    const PopupRuleCheck check = CheckOf(rule);
    if (check != PopupRuleCheck::Ok) {
        Message(check == PopupRuleCheck::NeedsSize ? kAddNeedsSize : kAddNeedsTitleOrClass, kNoticeCaption,
                kWarningButtons);
        return;
    }
    Inform(TryPopupRule({rule.title, rule.className, rule.process.value_or(""), rule.size.value_or(""), rule.remark,
                         ModeText(rule.mode)}));
}
