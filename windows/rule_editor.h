#pragma once
// What the rule editors have in common: opening over the window that opened them with their
// monitor stopped, handing the edited rules back at closing, and the buttons and list that behave
// alike in every editor (delete, clear all, previous, next, jump, list selection, help). Each
// editor adds its own fields, its add and modify, and its extra controls.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/scoped_table.h"
#include "windows/rule_import.h"
#include "windows/form_window.h"

// The button that tries the rule in the boxes on what runs now, acting on nothing.
inline constexpr char kTryRuleButton[] = "测试规则_按钮";

// `lines` one a line, the first `shown` of them, then "等 N 个" with the whole count when there
// were more: a message box stays short however many windows a rule finds.
std::string FirstLines(const std::vector<std::string>& lines, size_t shown);

// What an editor does to the window that opens it: the main window, or a stand-in.
class RuleEditorHost {
public:
    virtual ~RuleEditorHost() = default;
    // The editor's owner: hidden by the editor when it opens, and disabled while it is open.
    [[nodiscard]] virtual HWND Window() const = 0;
    // The image the editor is drawn over.
    [[nodiscard]] virtual std::string SkinFile() const = 0;
    // Stops the editor's monitor while the editor is open.
    virtual void StopMonitor() = 0;
    // The editor closed with its table readable: the monitor takes the rules of the table file,
    // as a whole, before it starts again.
    virtual void RulesChanged() = 0;
    // Starts the editor's monitor again, when its switch says it is on.
    virtual void RestartMonitorIfOn() = 0;
    // Shows the window again, centred, with navigation button 1 selected.
    virtual void ShowAgain() = 0;
};

// The editor's rules.
struct RuleEditorKind {
    const char* tableFile;  // relative to the run folder
    const char* clearQuestion;
    RuleTransferKind transfer;  // import and backup
};

// The shared controls, by their names in the editor's layout.
struct RuleEditorControls {
    const char* list;
    const char* countLabel;
    const char* numberLabel;
    const char* jumpBox;
    const char* focusBox;  // where the caret starts
    const char* deleteButton;
    const char* clearButton;
    const char* previousButton;
    const char* nextButton;
    const char* jumpButton;
    std::vector<const char*> ruleBoxes;  // emptied by delete and clear all
};

// The editor keeps its rule table open while it is shown, and each handler makes it the current
// table again first: the other monitors' timers keep ticking, opening and closing their own
// tables in between.
class RuleEditor : public FormEvents {
public:
    RuleEditor(RuleEditorHost& host, const RuleEditorKind& kind, RuleEditorControls controls);

    void OnOpened(FormWindow& window) final;
    void OnClosing(FormWindow& window) final;
    void OnClicked(FormWindow& window, std::string_view control) final;
    void OnNotify(FormWindow& window, std::string_view control, const NMHDR& header) final;

protected:
    // Empties `list`, then one row per record of the current table.
    virtual void FillList(HWND list) = 0;
    // The current record into the boxes and labels.
    virtual void ShowCurrentRule() = 0;
    // A click on a control the shared part does not handle.
    virtual void OnRuleClicked(std::string_view control) = 0;
    // The rules are shown; the editor's own controls can be set up.
    virtual void OnRulesShown() {}
    // What the user calls a field of the table (0-based) in messages: by default its name.
    [[nodiscard]] virtual std::string FieldLabel(const FieldSpec& field, size_t /*index*/) const { return field.name; }

    [[nodiscard]] bool UseTable() const;
    // A change the user asked for could not be written: they are told, and the boxes keep what
    // was typed.
    void TellNotSaved() const;
    // Whether every text of a rule about to be stored fits its field of the current table. The
    // first that does not is named to the user (`verb`: "添加" or "修改") and nothing may be stored:
    // the store would cut it, and a cut title or class never matches the window meant.
    [[nodiscard]] bool TextsFit(const std::vector<FieldValue>& values, const char* verb) const;
    [[nodiscard]] HWND Box(std::string_view name) const;
    [[nodiscard]] HWND Handle() const;
    int Message(const char* text, const char* caption, UINT buttons) const;
    // An answer that asks nothing, such as what trying a rule found.
    void Inform(const std::string& text) const;
    // The count and current number labels, from the table.
    void ShowCounts();
    // After an add: the list reloaded and the last rule shown.
    void ShowLastRule();
    // After a modify: the list reloaded, staying on the rule whose number is shown; the boxes
    // keep what the user typed.
    void ReloadStayingOnShownRule();

private:
    void ReloadList();
    void EmptyBoxes();
    void Delete();
    void ClearAll();
    void Previous();
    void Next();
    void Jump();
    void ShowListRow(int row);
    void OpenHelp();
    void Import();
    void BackUp();
    // The table open and current again, with the list, the counts and the first rule shown.
    void ReopenTable();

    RuleEditorHost& host_;
    const RuleEditorKind& kind_;
    RuleEditorControls controls_;
    std::optional<ScopedTable> table_;
    FormWindow* window_ = nullptr;
};
