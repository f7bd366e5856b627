#pragma once
// The behaviour behind the popup rule editor's controls. The editor keeps the rule table open
// while it is shown, and each handler makes it the current table again first: the other monitors'
// timers keep ticking, opening and closing their log tables in between.
#include <windows.h>

#include <string>
#include <string_view>

#include "popup/popup_rule_window.h"
#include "popup/window_picker.h"
#include "windows/modal_form_window.h"

class PopupRuleEditor : public ModalFormEvents {
public:
    explicit PopupRuleEditor(PopupEditorHost& host);

    void OnOpened(ModalFormWindow& window) override;
    void OnClosing(ModalFormWindow& window) override;
    void OnClicked(ModalFormWindow& window, std::string_view control) override;
    void OnNotify(ModalFormWindow& window, std::string_view control, const NMHDR& header) override;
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

    [[nodiscard]] bool UseTable() const;
    [[nodiscard]] HWND Box(std::string_view name) const;
    [[nodiscard]] RuleBoxes ReadBoxes() const;
    int Message(const char* text, const char* caption, UINT buttons) const;
    // The number shown as the current rule's.
    [[nodiscard]] int ShownNumber() const;
    [[nodiscard]] HWND List() const;
    void ShowCurrentRule();
    void ShowCounts();
    void ReloadList();
    void EmptyBoxes();

    // popup_rule_editing.cpp: the changes to the table.
    void Add();
    void Modify();
    void Delete();
    void ClearAll();

    void Previous();
    void Next();
    void Jump();
    void ShowListRow(int row);
    void RemindAboutSize();
    void RemindAboutProcess();
    void RemindAbout(const char* key, const char* text);
    void FillFromWindow(HWND window);
    void OpenHelp();

    PopupEditorHost& host_;
    std::string path_;
    ModalFormWindow* window_ = nullptr;
    WindowPicker picker_;
};
