#pragma once
// The behaviour behind the popup rule editor's own controls; the shared ones are RuleEditor's.
#include <windows.h>

#include <string>
#include <string_view>

#include "popup/popup_rule_window.h"
#include "popup/popup_rule_table.h"
#include "windows/rule_editor.h"
#include "windows/window_picker.h"

class PopupRuleEditor : public RuleEditor {
public:
    explicit PopupRuleEditor(RuleEditorHost& host);

    void OnPictureMouse(FormWindow& window, std::string_view control, UINT message) override;

private:
    void FillList(HWND list) override;
    void ShowCurrentRule() override;
    void OnRuleClicked(std::string_view control) override;
    void OnRulesShown() override;

    // What the boxes hold, as typed; an unchecked process or size box gives no value.
    [[nodiscard]] PopupRuleInput ReadBoxes() const;

    // popup_rule_editing.cpp: the changes to the table.
    void Add();
    void Modify();
    void TryRule();

    void RemindAboutSize();
    void RemindAboutProcess();
    void RemindAbout(const char* key, const char* text);
    void FillFromWindow(HWND window);

    WindowPicker picker_;
};
