/*
 * Gives the popup rule editor its own controls on top of RuleEditor, which drives the shared list,
 * browsing, deleting, clearing, import and backup from kPopupEditor and the control names here.
 * Clicks on add, try, modify and the two store-size and store-process check boxes go to their
 * handlers by control name. ShowCurrentRule puts the current record into the boxes, and ReadBoxes
 * reads them back as a PopupRuleInput for the editing code. Once the rules are shown, the window
 * picker is attached to the picture box and gets its mouse messages; a picked window fills the
 * boxes with its class, title, client size and program.
 */
#include "popup/popup_rule_editor.h"

#include <array>
#include <utility>

#include "popup/popup_rule_list.h"
#include "process/window_facts.h"
#include "toolkit/gbk_text.h"
#include "toolkit/settings_file.h"
#include "windows/form_builder.h"
#include "windows/message_texts.h"
#include "windows/popup_rule_window_layout.h"

namespace {
// Control names; each is looked up with Box wherever it is used.
constexpr char kTitleBox[] = "窗口标题_编辑框";
constexpr char kClassBox[] = "窗口类名_编辑框";
constexpr char kProcessBox[] = "窗口进程_编辑框";
constexpr char kSizeBox[] = "窗口尺寸_编辑框";
constexpr char kRemarkBox[] = "窗口备注_编辑框";
constexpr char kModeCombo[] = "执行模式_组合框";
constexpr char kStoresProcessCheck[] = "添加进程_选择框";
constexpr char kStoresSizeCheck[] = "添加尺寸_选择框";
constexpr char kPicker[] = "获取窗口信息_图片框";

// Setting keys under setting::kRecording; a stored "1" stops that reminder from showing again.
constexpr char kSizeReminderKey[] = "添加尺寸提醒";
constexpr char kProcessReminderKey[] = "添加进程提醒";
constexpr char kSizeReminder[] =
    "一般的窗口是不需添加窗口尺寸的，此功能仅提供给在处理特殊窗口时用\r\n\r\n"
    "如果窗口标题不得于空且窗口类名不等于 #32770 ，可以不加窗口尺寸！\r\n\r\n"
    "     点 【 是 】不再提醒------------------------点 【 否 】 下次提醒";
constexpr char kProcessReminder[] =
    "一般的窗口是不需添加窗口进程的，此功能仅提供给在处理特殊窗口时用\r\n\r\n"
    "     点 【 是 】不再提醒------------------------点 【 否 】 下次提醒";

// The buffers the picker reads a window's class and title into.
constexpr int kPickedTextSize = 255;

// Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
bool Checked(HWND checkBox) { return ::SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Check(HWND checkBox, bool on) { ::SendMessageA(checkBox, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

// What RuleEditor needs for this table: the rule file, the question asked before every rule is
// cleared, and the texts for importing and backing up rules.
const RuleEditorKind kPopupEditor{kPopupRuleFile,
                                  "是否确定要清空已添加的所有规则，清空规则后将不能拦截常见软件的弹窗哦！",
                                    {kPopupRuleName, &PopupRuleFields, "弹窗管理规则备份文件", "导入弹窗管理规则成功!",
                                     "导入弹窗管理规则失败!",
                                     "导入弹窗管理规则失败，此文件不是弹窗管理规则，请检查文件是否导入错误文件！",
                                     "备份弹窗管理规则成功!", "备份弹窗管理规则失败!",
                                     "弹窗管理规则文件不存在,无法备份!",
                                     "导入弹窗管理规则失败，此文件大于64MB，不是弹窗管理规则，请检查文件是否导入错误文件！"}};

// The names of the shared controls that RuleEditor drives: the list, the count and number labels,
// the page box, the remark box, the delete, clear, previous, next and jump buttons, and the text
// boxes.
RuleEditorControls PopupEditorControls() {
    return {"窗口监控管理_超级列表框", "窗口数量显示_标签", "当前窗口编号显示_标签", "跳转窗口页数_编辑框", kRemarkBox,
            "删除窗口_按钮", "清空全部窗口_按钮", "上一个窗口_按钮", "下一个窗口_按钮", "跳转窗口页数_按钮",
            {kTitleBox, kClassBox, kProcessBox, kSizeBox, kRemarkBox}};
}
}  // namespace

PopupRuleEditor::PopupRuleEditor(RuleEditorHost& host) : RuleEditor(host, kPopupEditor, PopupEditorControls()) {}

bool RunPopupRuleWindow(RuleEditorHost& host) {
    PopupRuleEditor editor(host);
    return FormWindow::Run({kPopupRuleWindowClass, PopupRuleWindowLayout()}, host.Window(), editor);
}

// The clicked control's name is compared with each entry of a fixed table, and a matching entry's
// handler runs; a name that is not in the table does nothing here.
void PopupRuleEditor::OnRuleClicked(std::string_view control) {
    using Handler = void (PopupRuleEditor::*)();
    static constexpr std::array<std::pair<std::string_view, Handler>, 5> kHandlers{{
        {"添加窗口_按钮", &PopupRuleEditor::Add},
        {kTryRuleButton, &PopupRuleEditor::TryRule},
        {"修改窗口_按钮", &PopupRuleEditor::Modify},
        {kStoresSizeCheck, &PopupRuleEditor::RemindAboutSize},
        {kStoresProcessCheck, &PopupRuleEditor::RemindAboutProcess},
    }};
    for (const auto& [name, handler] : kHandlers) {
        if (name == control) (this->*handler)();
    }
}

void PopupRuleEditor::OnRulesShown() {
    // Each window the picker picks refills the boxes through FillFromWindow.
    picker_.Attach(Box(kPicker), [this](HWND picked) { FillFromWindow(picked); });
}

void PopupRuleEditor::OnPictureMouse(FormWindow&, std::string_view control, UINT message) {
    // Only the picker's picture box passes its mouse messages on; all other controls are ignored.
    if (control == kPicker) picker_.OnMouse(message);
}

// A checked process or size box gives its text, and an unchecked one gives no value, so Add stores
// that field empty and Modify keeps it as stored. The mode is the combo's selected index, which
// CB_GETCURSEL gives as -1 when nothing is selected.
PopupRuleInput PopupRuleEditor::ReadBoxes() const {
    const auto checkedText = [this](const char* check, const char* box) -> std::optional<std::string> {
        if (!Checked(Box(check))) return std::nullopt;
        return ControlText(Box(box));
    };
    return {ControlText(Box(kTitleBox)),
            ControlText(Box(kClassBox)),
            checkedText(kStoresProcessCheck, kProcessBox),
            checkedText(kStoresSizeCheck, kSizeBox),
            ControlText(Box(kRemarkBox)),
            static_cast<int>(::SendMessageA(Box(kModeCombo), CB_GETCURSEL, 0, 0))};
}

void PopupRuleEditor::FillList(HWND list) { FillPopupRuleList(list); }

// A check box is ticked exactly when its stored field is non-empty, so boxes read back unchanged
// give the stored values again. The stored mode (0 close, 1 hide, 2 nothing) is used directly as
// the combo's index.
void PopupRuleEditor::ShowCurrentRule() {
    const PopupRule rule = ReadPopupRule();
    SetControlText(Box(kTitleBox), rule.title);
    SetControlText(Box(kClassBox), rule.className);
    SetControlText(Box(kProcessBox), rule.process);
    SetControlText(Box(kSizeBox), rule.size);
    SetControlText(Box(kRemarkBox), rule.remark);
    Check(Box(kStoresProcessCheck), !rule.process.empty());
    Check(Box(kStoresSizeCheck), !rule.size.empty());
    ::SendMessageA(Box(kModeCombo), CB_SETCURSEL, static_cast<WPARAM>(rule.mode), 0);
    ShowCounts();
}

void PopupRuleEditor::RemindAboutSize() { RemindAbout(kSizeReminderKey, kSizeReminder); }

void PopupRuleEditor::RemindAboutProcess() { RemindAbout(kProcessReminderKey, kProcessReminder); }

// The click has already toggled the check box; the reminder leaves it so.
void PopupRuleEditor::RemindAbout(const char* key, const char* text) {
    // Only a stored "1" skips the reminder; any other value, or none, shows it again.
    if (ReadSetting(setting::kRecording, key) == "1") return;
    // Yes stores "1" and no stores "0". A failed write is ignored, so the reminder can come back.
    const bool stop = Message(text, kNoticeCaption, kQuestionButtons) == IDYES;
    (void)WriteSetting(setting::kRecording, key, stop ? "1" : "0");
}

void PopupRuleEditor::FillFromWindow(HWND window) {
    // Class and title are cut to fit these 255-char buffers.
    char className[kPickedTextSize] = {};
    char title[kPickedTextSize] = {};
    ::GetClassNameA(window, className, kPickedTextSize);
    ::GetWindowTextA(window, title, kPickedTextSize);
    SetControlText(Box(kClassBox), className);
    SetControlText(Box(kTitleBox), title);
    // The remark is cleared so that no earlier rule's remark is left with the new window.
    SetControlText(Box(kRemarkBox), "");
    RECT client{};
    ::GetClientRect(window, &client);
    // The size is the client area's width and height; a 400 by 300 client area gives "400x300",
    // the same text the rules compare.
    SetControlText(Box(kSizeBox), SizeText(client.right, client.bottom));
    // The program is looked up by the class alone: the first top-level window of that class.
    const HWND first = ::FindWindowExA(nullptr, nullptr, ControlText(Box(kClassBox)).c_str(), nullptr);
    SetControlText(Box(kProcessBox), FileNameOfPath(ExePathOfWindow(first)));
}

