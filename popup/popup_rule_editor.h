#pragma once
// The behaviour behind the popup rule editor's own controls; the shared ones are RuleEditor's.
#include <windows.h>

#include <string>
#include <string_view>

#include "popup/popup_rule_window.h"
#include "popup/window_picker.h"
#include "windows/rule_editor.h"

class PopupRuleEditor : public RuleEditor {
public:
    explicit PopupRuleEditor(RuleEditorHost& host);

    void OnPictureMouse(ModalFormWindow& window, std::string_view control, UINT message) override;

private:
    // What the boxes hold, as typed.
    struct RuleBoxes {
        std::string title;
        std::string className;
        std::string process;
        std::string size;
        std::string remark;
        int mode = 0;
        bool storesProcess = false;
        bool storesSize = false;
    };

    void FillList(HWND list) override;
    void ShowCurrentRule() override;
    void OnRuleClicked(std::string_view control) override;
    void OnRulesShown() override;

    [[nodiscard]] RuleBoxes ReadBoxes() const;

    // popup_rule_editing.cpp: the changes to the table.
    void Add();
    void Modify();

    void RemindAboutSize();
    void RemindAboutProcess();
    void RemindAbout(const char* key, const char* text);
    void FillFromWindow(HWND window);

    WindowPicker picker_;
};
