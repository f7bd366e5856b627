// The behaviour behind the web-page rule editor's own controls; the shared ones are RuleEditor's.
#include <array>
#include <string>
#include <utility>

#include "store/table_store.h"
#include "toolkit/settings_file.h"
#include "webpage/web_page_rule_list.h"
#include "webpage/web_page_rule_text.h"
#include "webpage/web_page_rule_trial.h"
#include "webpage/web_page_rule_window.h"
#include "webpage/web_rule_table.h"
#include "windows/form_builder.h"
#include "windows/message_texts.h"
#include "windows/web_page_rule_window_layout.h"
#include "windows/window_picker.h"

namespace {
// Names of the editor's own controls, looked up through Box; kCommonBrowsersCheck is also a key in
// OnRuleClicked's table, so a click on the check box reaches SwitchCommonBrowsers.
constexpr char kTitleBox[] = "网页标题_编辑框";
constexpr char kRemarkBox[] = "网页备注_编辑框";
constexpr char kModeCombo[] = "执行模式_组合框";
constexpr char kCommonBrowsersCheck[] = "支持第三方浏览器_选择框";
constexpr char kPicker[] = "获取窗口信息_图片框";

// Add and TryRule show this when the title box is empty; Modify shows the next one.
constexpr char kAddNeedsTitle[] = "网页标题必填才能添加，请确定后重新填写再添加！";
constexpr char kModifyNeedsTitle[] = "网页标题必填才能修改，请确定后重新填写再修改！";
constexpr char kCommonBrowsersQuestion[] =
    "一般外挂软件弹出的网页都是利用IE浏览器弹出的，所以不推荐开启此功能。\r\n\r\n"
    "注意：关闭会把所有浏览器窗口关闭掉，使用多窗口浏览器的朋友要注意了！";

// The buffer the picker reads a window's title into.
constexpr int kPickedTitleSize = 255;

// The rule file, the question asked before clearing every rule, and the table's kind name, field
// list and import and backup texts, all handed to RuleEditor for the actions it shares with other
// editors.
const RuleEditorKind kWebPageEditor{kWebRuleFile,
                                    "是否确定要清空已添加的所有规则，清空规则后将不能拦截网页弹窗哦！",
                                    {kWebRuleName, &WebRuleFields, "网页管理规则备份文件", "导入网页管理规则成功!",
                                     "导入网页管理规则失败!",
                                     "导入网页管理规则失败，此文件不是网页管理规则，请检查文件是否导入错误文件！",
                                     "备份网页管理规则成功!", "备份网页管理规则失败!",
                                     "网页管理规则文件不存在,无法备份!",
                                     "导入网页管理规则失败，此文件大于64MB，不是网页管理规则，请检查文件是否导入错误文件！"}};

// Control names for RuleEditor's shared behaviour, in the order its constructor takes them; the
// remark box appears once on its own and again in the closing pair with the title box.
RuleEditorControls WebPageEditorControls() {
    return {"网页监控管理_超级列表框", "网页数量显示_标签", "当前网页编号显示_标签", "跳转窗口页数_编辑框", kRemarkBox,
            "删除窗口_按钮", "清空全部窗口_按钮", "上一个窗口_按钮", "下一个窗口_按钮", "跳转窗口页数_按钮",
            {kTitleBox, kRemarkBox}};
}

// Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
bool Checked(HWND checkBox) { return ::SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Check(HWND checkBox, bool on) { ::SendMessageA(checkBox, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

// Extends RuleEditor with the title, mode and remark boxes, the common-browser switch, the trial
// button and the window picker; RuleEditor reaches this class through the overrides below.
class WebPageRuleEditor : public RuleEditor {
public:
    explicit WebPageRuleEditor(RuleEditorHost& host) : RuleEditor(host, kWebPageEditor, WebPageEditorControls()) {}

    // Only the picture named kPicker forwards mouse messages to the picker; other pictures are
    // ignored here.
    void OnPictureMouse(FormWindow&, std::string_view control, UINT message) override {
        if (control == kPicker) picker_.OnMouse(message);
    }

private:
    void FillList(HWND list) override { FillWebPageRuleList(list); }
    void ShowCurrentRule() override { ShowCurrentWebPageRule(); }
    void OnRuleClicked(std::string_view control) override;
    void OnRulesShown() override {
        // Each window the picker picks is handed to FillFromWindow.
        picker_.Attach(Box(kPicker), [this](HWND picked) { FillFromWindow(picked); });
    }
    // The table calls the remark "窗口备注"; the editor shows it as the page's.
    [[nodiscard]] std::string FieldLabel(const FieldSpec& field, size_t index) const override {
        // Field indexes here count from 0, while web_field numbers count from 1, so index 3 is
        // field 4, kRemark, and gets the page's label.
        return index + 1 == static_cast<size_t>(web_field::kRemark) ? "网页备注" : field.name;
    }

    void ShowCurrentWebPageRule();
    // The rule as typed; the mode is -1 when none is chosen.
    [[nodiscard]] WebPageRule TypedRule() const;
    void Add();
    void Modify();
    void SwitchCommonBrowsers();
    void TryRule();
    void FillFromWindow(HWND window);

    WindowPicker picker_;
};

// Each clicked name is compared with the four entries and the matching member is called; a name
// not in the table does nothing here.
void WebPageRuleEditor::OnRuleClicked(std::string_view control) {
    using Handler = void (WebPageRuleEditor::*)();
    static constexpr std::array<std::pair<std::string_view, Handler>, 4> kHandlers{{
        {"添加窗口_按钮", &WebPageRuleEditor::Add},
        {kTryRuleButton, &WebPageRuleEditor::TryRule},
        {"修改窗口_按钮", &WebPageRuleEditor::Modify},
        {kCommonBrowsersCheck, &WebPageRuleEditor::SwitchCommonBrowsers},
    }};
    for (const auto& [name, handler] : kHandlers) {
        if (name == control) (this->*handler)();
    }
}

void WebPageRuleEditor::ShowCurrentWebPageRule() {
    // The mode goes to the combo as an index, so a stored -1 clears the selection; the check box
    // shows the settings file rather than the record, because the switch is not stored per rule.
    const WebPageRule rule = ReadWebPageRule();
    SetControlText(Box(kTitleBox), rule.title);
    ::SendMessageA(Box(kModeCombo), CB_SETCURSEL, static_cast<WPARAM>(rule.mode), 0);
    SetControlText(Box(kRemarkBox), rule.remark);
    ShowCounts();
    Check(Box(kCommonBrowsersCheck), IsSettingOn(setting::kWebPages, setting::kCommonBrowsers));
}

WebPageRule WebPageRuleEditor::TypedRule() const {
    // The Internet Explorer suffix is stripped so a copied title still matches; CB_GETCURSEL gives
    // CB_ERR, which is -1, when nothing is chosen, and WebPageModeText treats -1 as close.
    return {WithoutExplorerSuffix(ControlText(Box(kTitleBox))),
            static_cast<int>(::SendMessageA(Box(kModeCombo), CB_GETCURSEL, 0, 0)), ControlText(Box(kRemarkBox))};
}

// Steps run in order: the empty-title check, the table, the length check, then the write;
// TypedRule is read again from the boxes for each of the two checks.
void WebPageRuleEditor::Add() {
    const std::string title = ControlText(Box(kTitleBox));
    if (title.empty()) {
        Message(kAddNeedsTitle, kNoticeCaption, kWarningButtons);
        return;
    }
    // When UseTable fails, nothing is written and the user is told.
    if (!UseTable()) return TellNotSaved();
    if (!TextsFit(WebPageRuleValues(TypedRule()), "添加")) return;
    if (!AddRecord(WebPageRuleValues(TypedRule()))) return TellNotSaved();
    ShowLastRule();
}

void WebPageRuleEditor::Modify() {
    const std::string title = ControlText(Box(kTitleBox));
    if (title.empty()) {
        Message(kModifyNeedsTitle, kNoticeCaption, kWarningButtons);
        return;
    }
    if (!UseTable()) return TellNotSaved();
    // With no rules there is nothing to change.
    if (CurrentRecordNumber() > 0 && !TextsFit(WebPageRuleValues(TypedRule()), "修改")) return;
    // With CurrentRecordNumber 0 both guarded steps are skipped, yet the reload still runs.
    if (CurrentRecordNumber() > 0 && !ModifyRecord(WebPageRuleValues(TypedRule()))) return TellNotSaved();
    ReloadStayingOnShownRule();
}

// The rule as Add would store it; one Add refuses gets Add's message. The common-browser switch
// is read from the settings, which its check box writes at once.
void WebPageRuleEditor::TryRule() {
    if (ControlText(Box(kTitleBox)).empty()) {
        Message(kAddNeedsTitle, kNoticeCaption, kWarningButtons);
        return;
    }
    const WebPageRule rule = TypedRule();
    // The mode is passed as its display text, the form the monitor reads rows in, so an unchosen
    // mode (-1) is tried as close.
    Inform(TryWebPageRule({rule.title, rule.remark, WebPageModeText(rule.mode)}));
}

// The click has already toggled the box; answering No to turning it on toggles it back.
void WebPageRuleEditor::SwitchCommonBrowsers() {
    const HWND checkBox = Box(kCommonBrowsersCheck);
    // Turning the switch off writes "0" at once without asking; only turning it on asks first.
    if (!Checked(checkBox)) {
        (void)WriteSetting(setting::kWebPages, setting::kCommonBrowsers, "0");
        return;
    }
    if (Message(kCommonBrowsersQuestion, kNoticeCaption, kQuestionButtons) == IDYES) {
        (void)WriteSetting(setting::kWebPages, setting::kCommonBrowsers, "1");
    } else {
        // After No, the setting is not written, and the box returns to unchecked.
        Check(checkBox, false);
    }
}

void WebPageRuleEditor::FillFromWindow(HWND window) {
    // GetWindowTextA copies at most 254 bytes plus the terminator; the zeroed buffer makes a
    // failed call give an empty title. The remark box is emptied so a remark typed for another
    // window is not kept.
    char title[kPickedTitleSize] = {};
    ::GetWindowTextA(window, title, kPickedTitleSize);
    SetControlText(Box(kTitleBox), WithoutExplorerSuffix(title));
    SetControlText(Box(kRemarkBox), "");
}
}  // namespace

bool RunWebPageRuleWindow(RuleEditorHost& host) {
    // The editor lives on this stack frame, and FormWindow::Run returns only once the window has
    // closed, so every call into it finds it alive.
    WebPageRuleEditor editor(host);
    return FormWindow::Run({kWebPageRuleWindowClass, WebPageRuleWindowLayout()}, host.Window(), editor);
}
