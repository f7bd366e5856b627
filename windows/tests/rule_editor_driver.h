#pragma once
// Drives a rule editor through its real controls from a second thread, as a user would, while the
// test's own thread runs the editor's modal loop.
#include <windows.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "windows/form_template.h"

// A message box the editor showed: its caption and text.
struct SeenMessage {
    std::string caption;
    std::string text;
    bool operator==(const SeenMessage&) const = default;
};
void PrintTo(const SeenMessage& message, std::ostream* out);
using SeenMessages = std::vector<SeenMessage>;

// How the user answers a window the editor opens: a message box by pressing `button`; a file
// dialog by typing `fileName` and pressing OK, or by cancelling it when `button` is IDCANCEL.
struct DialogAnswer {
    int button = IDOK;
    std::string fileName;
};

// What the editor opened while handling a click: its message boxes, and the names its file
// dialogs offered.
struct SeenDialogs {
    SeenMessages messages;
    std::vector<std::string> offeredNames;
};

// Which editor: its window class, its layout and the name of its rule list.
struct EditorUnderTest {
    const char* className;
    const FormTemplate& layout;
    const char* list;
};

class RuleEditorDriver {
public:
    RuleEditorDriver(HWND window, const EditorUnderTest& editor);

    [[nodiscard]] HWND Window() const { return window_; }
    // The control where the layout puts it.
    [[nodiscard]] HWND Control(const std::string& name) const;

    void SetText(const std::string& control, const std::string& text) const;
    [[nodiscard]] std::string Text(const std::string& control) const;
    [[nodiscard]] bool Checked(const std::string& checkBox) const;
    // The selected index of 执行模式_组合框; -1 for none.
    [[nodiscard]] int Mode() const;
    void SelectMode(int index) const;
    [[nodiscard]] int Rows() const;
    [[nodiscard]] std::vector<std::string> Row(int row) const;
    [[nodiscard]] HWND Focus() const;

    // Each of these returns once the editor has handled it, with the message boxes it showed
    // meanwhile, each answered with `answer`.
    SeenMessages Click(const std::string& control, int answer = IDOK) const;
    // A click answered window by window, in order; a window beyond `answers` gets OK, a file
    // dialog beyond them is cancelled.
    SeenDialogs ClickAnswering(const std::string& control, const std::vector<DialogAnswer>& answers) const;
    // A label's "click", which arrives as the button goes down.
    SeenMessages Press(const std::string& label) const;
    SeenMessages SelectRow(int row) const;

private:
    // Sends `message` to `target` without waiting for it, then answers boxes until it is handled.
    SeenMessages HandleAndAnswer(HWND target, UINT message, WPARAM wParam, LPARAM lParam, int answer) const;
    SeenDialogs HandleAndAnswer(HWND target, UINT message, WPARAM wParam, LPARAM lParam,
                                const std::vector<DialogAnswer>& answers, int otherwise) const;

    HWND window_;
    const char* list_;
    std::map<std::string, HWND> controls_;
};

// Runs `run` (which opens the editor modally) on this thread while `script` drives the editor from
// another; closes the editor after the script if it is still open. What `run` returned.
bool RunEditorWith(const EditorUnderTest& editor, const std::function<bool()>& run,
                   const std::function<void(RuleEditorDriver&)>& script);
