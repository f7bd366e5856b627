// Pop-up blocking end to end: a rule added in the editor through its controls, the switch turned on,
// and another program's dialog closed within a second.
#include <gtest/gtest.h>

#include <string>

#include "popup/popup_rule_window.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/wait_until.h"
#include "windows/main_window_layout.h"
#include "windows/popup_rule_window_layout.h"

namespace {
// Waits for this copy's message box, answers it with button and waits until it is gone, so the
// next posted click reaches the window underneath rather than the box.
void AnswerQuestion(const PelvaneProcess& pelvane, int button) {
    HWND box = pelvane.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    PressButton(box, button);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.MessageBoxWindow() == nullptr; }, 5000));
}

TEST(PopupBlocking, ARuleAddedInTheEditorClosesAnotherProgramsDialog) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    ::PostMessageA(ControlAt(main, MainWindowLayout(), "弹窗监控状态显示_按钮"), BM_CLICK, 0, 0);
    // PostMessageA does not wait for the click to be handled, so the timer property is polled as
    // the sign the monitor has started.
    ASSERT_TRUE(WaitUntil([&] { return ::GetPropA(main, "弹窗监控_时钟") != nullptr; }, 5000));

    ::PostMessageA(ControlAt(main, MainWindowLayout(), "图形按钮1"), BM_CLICK, 0, 0);
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = pelvane.VisibleWindow(kPopupRuleWindowClass)) != nullptr; }, 5000));
    EXPECT_FALSE(::IsWindowVisible(main)) << "the main window hides while its editor is open";
    // GetPropA returning null shows the timer property was removed while the editor is open.
    EXPECT_EQ(::GetPropA(main, "弹窗监控_时钟"), nullptr) << "the monitor rests while its rules are edited";

    const FormTemplate& layout = PopupRuleWindowLayout();
    ::SendMessageA(ControlAt(editor, layout, "窗口类名_编辑框"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("#32770"));
    ::SendMessageA(ControlAt(editor, layout, "窗口尺寸_编辑框"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("300x200"));
    ::SendMessageA(ControlAt(editor, layout, "窗口备注_编辑框"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("测试对话框"));
    ::PostMessageA(ControlAt(editor, layout, "添加尺寸_选择框"), BM_CLICK, 0, 0);
    // Ticking 添加尺寸_选择框 brings a question, answered Yes before the rule is added.
    AnswerQuestion(pelvane, IDYES);
    ::PostMessageA(ControlAt(editor, layout, "添加窗口_按钮"), BM_CLICK, 0, 0);
    // The count label reaching "1" shows the rule was stored.
    ASSERT_TRUE(WaitUntil([&] { return WindowText(ControlAt(editor, layout, "窗口数量显示_标签")) == "1"; }, 5000));
    ::PostMessageA(editor, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.VisibleWindow(kPopupRuleWindowClass) == nullptr && ::IsWindowVisible(main); }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return ::GetPropA(main, "弹窗监控_时钟") != nullptr; }, 5000))
        << "closing the editor puts the rules to work at once";

    // FindWindowA finds one dialog of the class, the topmost: one at a time.
    HelperProcess matching;
    ASSERT_TRUE(matching.Start("--window --class #32770 --size 300x200"));
    HWND dialog = matching.Window(0);
    // A dialog of the rule's class and exactly 300x200 must be gone within 1.5 seconds.
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, 1500)) << "closed within a second";

    HelperProcess other;
    ASSERT_TRUE(other.Start("--window --class #32770 --size 301x200"));
    HWND wider = other.Window(0);
    // One pixel wider no longer matches the rule, so this dialog must outlive the same wait.
    EXPECT_FALSE(WaitUntil([&] { return !::IsWindow(wider); }, 1500)) << "a 301x200 dialog is left alone";
    // The close counter stays at 1: only the matching dialog was closed.
    EXPECT_TRUE(WaitUntil([&] { return WindowText(ControlAt(main, MainWindowLayout(), "弹窗关闭数量_标签")) == "1"; },
                          3000));
}
}  // namespace
