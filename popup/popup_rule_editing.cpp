// The popup rule editor's changes to the rule table: add and modify.
#include "app/app_constants.h"
#include "popup/popup_rule_editor.h"
#include "popup/popup_rule_table.h"
#include "popup/popup_rule_text.h"
#include "store/table_store.h"

namespace {
constexpr char kAddNeedsTitleOrClass[] = "【窗口标题】与【窗口类名】必填一项才能添加，请确定后重新添加！";
constexpr char kAddNeedsSize[] = "此类型窗口必须添加窗口尺寸，请填写正确尺寸，然后选中 添加尺寸 选项再添加！";
constexpr char kModifyNeedsTitleOrClass[] = "【窗口标题】与【窗口类名】必填一项才能修改，请确定后重新修改！";
constexpr char kModifyNeedsSize[] = "此类型窗口必须添加窗口尺寸，请填写正确尺寸，然后选中 添加尺寸 选项再修改！";
}  // namespace

// A rule that may not be stored gets its message; after the size message the list is still
// reloaded and the last rule shown.
void PopupRuleEditor::Add() {
    const RuleBoxes rule = ReadBoxes();
    const PopupRuleCheck check = CheckPopupRule(rule.title, rule.className, rule.size, rule.storesSize);
    if (check == PopupRuleCheck::NeedsTitleOrClass) {
        Message(kAddNeedsTitleOrClass, kNoticeCaption, kRuleEditorWarning);
        return;
    }
    if (check == PopupRuleCheck::NeedsSize) Message(kAddNeedsSize, kNoticeCaption, kRuleEditorWarning);
    if (!UseTable()) return;
    if (check == PopupRuleCheck::Ok) {
        // An unchecked box stores its field empty, whatever the box holds.
        (void)AddRecord({kPopupRuleName, rule.title, rule.className, rule.storesProcess ? rule.process : "",
                         rule.storesSize ? rule.size : "", rule.remark, rule.mode});
    }
    ShowLastRule();
}

// The boxes keep what the user typed; the current rule stays the one shown.
void PopupRuleEditor::Modify() {
    const RuleBoxes rule = ReadBoxes();
    const PopupRuleCheck check = CheckPopupRule(rule.title, rule.className, rule.size, rule.storesSize);
    if (check == PopupRuleCheck::NeedsTitleOrClass) {
        Message(kModifyNeedsTitleOrClass, kNoticeCaption, kRuleEditorWarning);
        return;
    }
    if (check == PopupRuleCheck::NeedsSize) Message(kModifyNeedsSize, kNoticeCaption, kRuleEditorWarning);
    if (!UseTable()) return;
    if (check == PopupRuleCheck::Ok) {
        // An unchecked box keeps its field as stored.
        const FieldValue keep;
        (void)ModifyRecord({kPopupRuleName, rule.title, rule.className,
                            rule.storesProcess ? FieldValue(rule.process) : keep,
                            rule.storesSize ? FieldValue(rule.size) : keep, rule.remark, rule.mode});
    }
    ReloadStayingOnShownRule();
}

