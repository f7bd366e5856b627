// The behaviour behind the process rule editor's own controls; the shared ones are RuleEditor's.
#include <string>
#include <vector>

#include "process/process_rule_list.h"
#include "process/process_rule_table.h"
#include "process/process_rule_trial.h"
#include "process/process_rule_window.h"
#include "store/table_store.h"
#include "windows/form_builder.h"
#include "windows/message_texts.h"
#include "windows/process_rule_window_layout.h"

namespace {
// These are the names of the editor boxes for the four fields of a ProcessRuleRow.
constexpr char kProgramBox[] = "程序进程_编辑框";
constexpr char kBackgroundBox[] = "后台进程_编辑框";
constexpr char kDependentBox[] = "依赖进程_编辑框";
constexpr char kRemarkBox[] = "进程备注_编辑框";

constexpr char kAddNeedsBackground[] = "【后台进程】这项必填才能添加，请确定后重新添加！";
constexpr char kModifyNeedsBackground[] = "【后台进程】这项必填才能修改，请确定后重新修改！";

// Gives the shared RuleEditor the rule file, the confirmation shown before clearing everything,
// and the field specs and texts used for import and backup.
const RuleEditorKind kProcessEditor{kProcessRuleFile,
                                    "是否确定要清空已添加的所有规则，清空规则后将不能监控常见软件的后台进程哦！",
                                    {kProcessRuleName, &ProcessRuleFields, "进程管理规则备份文件", "导入进程管理规则成功!",
                                     "导入进程管理规则失败!",
                                     "导入进程管理规则失败，此文件不是进程管理规则，请检查文件是否导入错误文件！",
                                     "备份进程管理规则成功!", "备份进程管理规则失败!",
                                     "进程管理规则文件不存在,无法备份!",
                                     "导入进程管理规则失败，此文件大于64MB，不是进程管理规则，请检查文件是否导入错误文件！"}};

// Gives the base editor its list, labels, navigation and delete buttons. The four rule boxes come
// last, in ProcessRuleRow order.
RuleEditorControls ProcessEditorControls() {
    return {"进程监控管理_超级列表框", "进程数量显示_标签", "当前进程编号显示_标签", "跳转进程页数_编辑框", kRemarkBox,
            "删除进程_按钮", "清空全部进程_按钮", "上一个进程_按钮", "下一个进程_按钮", "跳转进程页数_按钮",
            {kProgramBox, kBackgroundBox, kDependentBox, kRemarkBox}};
}

class ProcessRuleEditor : public RuleEditor {
public:
    explicit ProcessRuleEditor(RuleEditorHost& host) : RuleEditor(host, kProcessEditor, ProcessEditorControls()) {}

private:
    void FillList(HWND list) override { FillProcessRuleList(list); }
    void ShowCurrentRule() override { ShowCurrentProcessRule(); }
    // Handles only this editor's own buttons. A name that matches none of the three does nothing.
    void OnRuleClicked(std::string_view control) override;

    void ShowCurrentProcessRule();
    // The rule the four boxes make, as typed.
    [[nodiscard]] ProcessRuleRow TypedRule() const;
    void Add();
    void Modify();
    void TryRule();
};

void ProcessRuleEditor::OnRuleClicked(std::string_view control) {
    if (control == "添加进程_按钮") Add();
    if (control == "修改进程_按钮") Modify();
    if (control == kTryRuleButton) TryRule();
}

// An empty table reads as empty texts.
void ProcessRuleEditor::ShowCurrentProcessRule() {
    // Reads whichever record the base editor has made current.
    const ProcessRuleRow rule = ReadProcessRule();
    SetControlText(Box(kProgramBox), rule.program);
    SetControlText(Box(kBackgroundBox), rule.background);
    SetControlText(Box(kDependentBox), rule.dependent);
    SetControlText(Box(kRemarkBox), rule.remark);
    ShowCounts();
}

ProcessRuleRow ProcessRuleEditor::TypedRule() const {
    return {ControlText(Box(kProgramBox)), ControlText(Box(kBackgroundBox)), ControlText(Box(kDependentBox)),
            ControlText(Box(kRemarkBox))};
}

// Only an empty background process is refused: blanks are a name as typed.
void ProcessRuleEditor::Add() {
    // The raw box text is tested, so a background of only spaces passes this check.
    if (ControlText(Box(kBackgroundBox)).empty()) {
        Message(kAddNeedsBackground, kNoticeCaption, kWarningButtons);
        return;
    }
    // When the table cannot be used, the user is told nothing was saved, and nothing is written.
    if (!UseTable()) return TellNotSaved();
    // The length check comes before the write, so a text too long for its field never reaches the
    // table. The verb "添加" is passed in for the message.
    if (!TextsFit(ProcessRuleValues(TypedRule()), "添加")) return;
    if (!AddRecord(ProcessRuleValues(TypedRule()))) return TellNotSaved();
    // The new record is the last one, so this shows the rule just added.
    ShowLastRule();
}

void ProcessRuleEditor::Modify() {
    if (ControlText(Box(kBackgroundBox)).empty()) {
        Message(kModifyNeedsBackground, kNoticeCaption, kWarningButtons);
        return;
    }
    if (!UseTable()) return TellNotSaved();
    // With no rules there is nothing to change.
    if (CurrentRecordNumber() > 0 && !TextsFit(ProcessRuleValues(TypedRule()), "修改")) return;
    if (CurrentRecordNumber() > 0 && !ModifyRecord(ProcessRuleValues(TypedRule()))) return TellNotSaved();
    ReloadStayingOnShownRule();
}
// A rule Add refuses gets Add's message.
void ProcessRuleEditor::TryRule() {
    if (ControlText(Box(kBackgroundBox)).empty()) {
        Message(kAddNeedsBackground, kNoticeCaption, kWarningButtons);
        return;
    }
    // TryProcessRule only writes down the ending it would do, so trying a rule never ends a
    // process.
    Inform(TryProcessRule(TypedRule()));
}
}  // namespace

bool RunProcessRuleWindow(RuleEditorHost& host) {
    ProcessRuleEditor editor(host);
    // The host's window is the owner. The editor supplies the behaviour for the window built from
    // the layout.
    return FormWindow::Run({kProcessRuleWindowClass, ProcessRuleWindowLayout()}, host.Window(), editor);
}
