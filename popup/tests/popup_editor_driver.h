#pragma once
// Drives the popup rule editor through its real controls from a second thread, as a user would,
// while the test's own thread runs the editor's modal loop.
#include <windows.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "popup/popup_rule_window.h"

// A message box the editor showed: its caption and text.
struct SeenMessage {
    std::string caption;
    std::string text;
    bool operator==(const SeenMessage&) const = default;
};
void PrintTo(const SeenMessage& message, std::ostream* out);
using SeenMessages = std::vector<SeenMessage>;

class EditorDriver {
public:
    explicit EditorDriver(HWND window);

    [[nodiscard]] HWND Window() const { return window_; }
    // The control where the layout puts it.
    [[nodiscard]] HWND Control(const std::string& name) const;

    void SetText(const std::string& control, const std::string& text) const;
    [[nodiscard]] std::string Text(const std::string& control) const;
    [[nodiscard]] bool Checked(const std::string& checkBox) const;
    [[nodiscard]] int Mode() const;
    void SelectMode(int index) const;
    [[nodiscard]] int Rows() const;
    [[nodiscard]] std::string Cell(int row, int column) const;
    [[nodiscard]] HWND Focus() const;

    // Each of these returns once the editor has handled it, with the message boxes it showed
    // meanwhile, each answered with `answer`.
    SeenMessages Click(const std::string& control, int answer = IDOK) const;
    // A check box clicked until it is in that state, its reminders answered "Yes".
    SeenMessages SetChecked(const std::string& checkBox, bool checked) const;
    // A label's "click", which arrives as the button goes down.
    SeenMessages Press(const std::string& label) const;
    SeenMessages SelectRow(int row) const;

private:
    // Sends `message` to `target` without waiting for it, then answers boxes until it is handled.
    SeenMessages HandleAndAnswer(HWND target, UINT message, WPARAM wParam, LPARAM lParam, int answer) const;

    HWND window_;
    std::map<std::string, HWND> controls_;
};

// Runs the editor over `host` on this thread while `script` drives it from another; closes the
// editor after the script if it is still open. What RunPopupRuleWindow returned.
bool RunEditorWith(PopupEditorHost& host, const std::function<void(EditorDriver&)>& script);
