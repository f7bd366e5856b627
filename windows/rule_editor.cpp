/*
 * Implements the behaviour shared by the rule editors as the events of a modal form. Opening stops
 * the host's monitor, hides the host window, skins the editor and opens its rule table. Closing
 * shows the host again, empties the list, drops the table and tells the host to reload rules and
 * restart monitoring. Clicks on the shared controls go through a name table, and other controls go
 * to OnRuleClicked. Selecting a list row moves the table to that row's number. Each table action
 * first calls UseTable, which needs the table open and selectable.
 */
#include "windows/rule_editor.h"

#include <commctrl.h>
#include <shellapi.h>

#include <utility>

#include "toolkit/number_text.h"
#include "toolkit/run_folder.h"
#include "windows/form_builder.h"
#include "windows/list_view.h"
#include "windows/message_texts.h"

namespace {
constexpr char kHelpLabel[] = "透明标签2";
constexpr char kHelpFile[] = "\\添加规则说明.txt";
constexpr char kImportButton[] = "导入规则_按钮";
constexpr char kBackupButton[] = "备份规则_按钮";
constexpr char kAtFirst[] = "已到最前一个！";
constexpr char kAtLast[] = "已到最后一个！";
constexpr char kClearFailed[] = "清空全部失败";
constexpr UINT kInformation = MB_OK | MB_ICONINFORMATION;

// True only when LVN_ITEMCHANGED reports the selected bit going from clear to set, so deselections
// and repeated notices for an already selected row are ignored.
bool NowSelected(const NMHDR& header) {
    if (header.code != LVN_ITEMCHANGED) return false;
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    return (change.uChanged & LVIF_STATE) != 0 && (change.uNewState & LVIS_SELECTED) != 0 &&
           (change.uOldState & LVIS_SELECTED) == 0;
}
}  // namespace

// Joins up to `shown` lines with CRLF and adds a total when there are more. Five lines with shown
// 3 give "a\r\nb\r\nc\r\n等 5 个". No lines give an empty string.
std::string FirstLines(const std::vector<std::string>& lines, size_t shown) {
    std::string text;
    for (size_t i = 0; i < lines.size() && i < shown; ++i) text += (i ? "\r\n" : "") + lines[i];
    if (lines.size() > shown) text += "\r\n等 " + std::to_string(lines.size()) + " 个";
    return text;
}

RuleEditor::RuleEditor(RuleEditorHost& host, const RuleEditorKind& kind, RuleEditorControls controls)
    : host_(host), kind_(kind), controls_(std::move(controls)) {}

// window_ is set first because Box, Message and Handle all go through it.
void RuleEditor::OnOpened(FormWindow& window) {
    window_ = &window;
    host_.StopMonitor();
    ::ShowWindow(host_.Window(), SW_HIDE);
    window.ApplySkin(host_.SkinFile());
    CloseAllTables();
    ReopenTable();
    OnRulesShown();
    window.FocusControl(Box(controls_.focusBox));
}

void RuleEditor::OnClosing(FormWindow&) {
    host_.ShowAgain();
    // Read before the table is dropped; the host is asked to reload only if the table was usable.
    const bool readable = UseTable();
    // The editor's rows are kept until its list is emptied, which its closing does not do.
    ClearListRows(Box(controls_.list));
    table_.reset();
    // The monitor works on the edited rules from its next tick on.
    if (readable) host_.RulesChanged();
    host_.RestartMonitorIfOn();
}

void RuleEditor::OnClicked(FormWindow&, std::string_view control) {
    using Handler = void (RuleEditor::*)();
    // Matched by control name, first match wins. The fixed names appear in both editor layouts.
    const std::pair<const char*, Handler> handlers[] = {
        {controls_.deleteButton, &RuleEditor::Delete}, {controls_.clearButton, &RuleEditor::ClearAll},
        {controls_.previousButton, &RuleEditor::Previous}, {controls_.nextButton, &RuleEditor::Next},
        {controls_.jumpButton, &RuleEditor::Jump}, {kHelpLabel, &RuleEditor::OpenHelp},
        {kImportButton, &RuleEditor::Import}, {kBackupButton, &RuleEditor::BackUp},
    };
    for (const auto& [name, handler] : handlers) {
        if (control == name) {
            (this->*handler)();
            return;
        }
    }
    OnRuleClicked(control);
}

void RuleEditor::OnNotify(FormWindow&, std::string_view control, const NMHDR& header) {
    if (control == controls_.list && NowSelected(header)) {
        ShowListRow(reinterpret_cast<const NMLISTVIEW&>(header).iItem);
    }
}

// False while no table is held, as during an import.
bool RuleEditor::UseTable() const { return table_ && table_->Select(); }

void RuleEditor::TellNotSaved() const {
    const std::string text = "无法写入规则文件：\r\n" + RunPath(kind_.tableFile) +
                             "\r\n\r\n文件可能已损坏、只读或被其他程序占用，规则没有改变。";
    Message(text.c_str(), kNoticeCaption, kWarningButtons);
}

// Pairs values with fields by index and checks only Text fields. A width of 20 with 23 bytes
// reports at most 20 bytes (10 characters) and fails. The first field that is too long stops the
// check.
bool RuleEditor::TextsFit(const std::vector<FieldValue>& values, const char* verb) const {
    const std::vector<FieldSpec> fields = TableFields();
    for (size_t i = 0; i < values.size() && i < fields.size(); ++i) {
        const auto* text = std::get_if<std::string>(&values[i]);
        if (text == nullptr || fields[i].type != FieldType::Text || text->size() <= static_cast<size_t>(fields[i].width)) {
            continue;
        }
        const std::string width = std::to_string(fields[i].width);
        const std::string message = "【" + FieldLabel(fields[i], i) + "】太长了：最多" + width + "个字节（" +
                                    std::to_string(fields[i].width / 2) + "个汉字），现有" +
                                    std::to_string(text->size()) + "个字节，请缩短后重新" + verb + "！";
        Message(message.c_str(), kNoticeCaption, kWarningButtons);
        return false;
    }
    return true;
}

HWND RuleEditor::Box(std::string_view name) const { return window_->Control(name); }

HWND RuleEditor::Handle() const { return window_->Handle(); }

int RuleEditor::Message(const char* text, const char* caption, UINT buttons) const {
    return ::MessageBoxA(window_->Handle(), text, caption, buttons);
}

void RuleEditor::Inform(const std::string& text) const { Message(text.c_str(), kNoticeCaption, kInformation); }

void RuleEditor::ShowCounts() {
    SetControlText(Box(controls_.countLabel), std::to_string(RecordCount()));
    SetControlText(Box(controls_.numberLabel), std::to_string(CurrentRecordNumber()));
}

void RuleEditor::ShowLastRule() {
    // Going to record number RecordCount() lands on the last rule; the result is ignored.
    ReloadList();
    (void)GoToRecord(RecordCount());
    ShowCurrentRule();
}

void RuleEditor::ReloadStayingOnShownRule() {
    // The number is read back from the label that ShowCounts wrote.
    const int number = TextToInt(ControlText(Box(controls_.numberLabel)));
    ReloadList();
    (void)GoToRecord(number);
}

void RuleEditor::ReloadList() { FillList(Box(controls_.list)); }

void RuleEditor::EmptyBoxes() {
    for (const char* box : controls_.ruleBoxes) SetControlText(Box(box), "");
}

// No confirmation; the last rule is current afterwards.
void RuleEditor::Delete() {
    if (!UseTable()) return TellNotSaved();
    if (CurrentRecordNumber() == 0) return;
    // The delete and the purge must both succeed to count as saved.
    if (!DeleteRecord() || !PurgeDeletedRecords()) {
        TellNotSaved();
        // The list shows what the table really holds.
        return ShowLastRule();
    }
    EmptyBoxes();
    ShowLastRule();
}

void RuleEditor::ClearAll() {
    if (Message(kind_.clearQuestion, kNoticeCaption, kQuestionButtons) != IDYES) return;
    if (!UseTable() || !ClearTable()) {
        Message(kClearFailed, kNoticeCaption, kWarningButtons);
        return;
    }
    ClearListRows(Box(controls_.list));
    EmptyBoxes();
    ShowCounts();
}

void RuleEditor::Previous() {
    if (!UseTable()) return;
    // Also catches number 0, when there is no current rule.
    if (CurrentRecordNumber() <= 1) {
        Message(kAtFirst, kInfoCaption, kInformation);
        return;
    }
    (void)SkipRecords(-1);
    ShowCurrentRule();
}

void RuleEditor::Next() {
    if (!UseTable()) return;
    // With an empty table, 0 >= 0 gives the at-last message.
    if (CurrentRecordNumber() >= RecordCount()) {
        Message(kAtLast, kInfoCaption, kInformation);
        return;
    }
    (void)SkipRecords(1);
    ShowCurrentRule();
}

// A number outside the table leaves the current rule where it was; it is shown again.
void RuleEditor::Jump() {
    if (!UseTable()) return;
    (void)GoToRecord(TextToInt(ControlText(Box(controls_.jumpBox))));
    ShowCurrentRule();
}

void RuleEditor::ShowListRow(int row) {
    if (!UseTable()) return;
    (void)GoToRecord(TextToInt(ListCell(Box(controls_.list), row, 0)));
    ShowCurrentRule();
}

// A missing file is the shell's to report.
void RuleEditor::OpenHelp() {
    ::ShellExecuteA(Handle(), "open", RunPath(kHelpFile).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The table is closed only once a file is chosen: declining or cancelling leaves everything as it
// was.
void RuleEditor::Import() {
    const std::optional<std::string> chosen = ChooseRulesToImport(Handle());
    if (!chosen) return;
    // Dropped before the import writes the table file.
    table_.reset();
    // The copy may take a while: the program keeps answering, but the editor takes no clicks.
    ::EnableWindow(Handle(), FALSE);
    const TableImport result = ImportTable(*chosen, RunPath(kind_.tableFile), kTablePassword,
                                           {kind_.transfer.fields(), kind_.transfer.mark}, AnswerWaitingMessages);
    ::EnableWindow(Handle(), TRUE);
    // Reopened whatever the result, so the editor shows the file as it now stands.
    ReopenTable();
    TellImportResult(Handle(), kind_.transfer, result);
}

// The table stays open: the store shares its files for reading.
void RuleEditor::BackUp() { BackUpRules(Handle(), RunPath(kind_.tableFile), kind_.transfer); }

void RuleEditor::ReopenTable() {
    // A table that cannot be opened leaves the editor empty, its buttons acting on nothing.
    table_.emplace(RunPath(kind_.tableFile), kTablePassword);
    ReloadList();
    GoToFirstRecord();
    ShowCurrentRule();
}
