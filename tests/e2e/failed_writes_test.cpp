// Rules the table cannot take: the user is told, and what was typed stays in the boxes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "popup/popup_rule_window.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/held_file.h"
#include "tests/helpers/wait_until.h"
#include "windows/main_window_layout.h"
#include "windows/message_texts.h"
#include "windows/popup_rule_window_layout.h"

namespace {
enum class Damage { HeaderSpoilt, HeldByAnotherProgram };

class RuleTableFault : public ::testing::TestWithParam<Damage> {};

// Whatever makes the write fail, the add must show a notice naming the table, keep the typed
// title, add no rule, and leave the table file byte for byte as it was before the add.
TEST_P(RuleTableFault, AnAddSaysTheRuleWasNotSavedAndKeepsWhatWasTyped) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    const std::string table = run / "config\\弹窗管理.zqx";
    // The bytes are read after start-up, so they hold the table as the program left it. Every
    // later check compares against them.
    std::string bytes = ReadFileBytes(table);
    // More than 16 bytes guarantees byte 8 exists to be changed.
    ASSERT_GT(bytes.size(), 16u);
    // Stays empty in the spoilt case, so the reset at the end does nothing there.
    std::optional<FileHeldForReading> held;
    if (GetParam() == Damage::HeaderSpoilt) {
        // XOR with a nonzero value always changes the byte. The changed bytes are then written
        // back and become the expected contents.
        bytes[8] = static_cast<char>(bytes[8] ^ 0x5a);
        FILE* file = std::fopen(table.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    } else {
        // The test process keeps the file open for reading for the whole add.
        held.emplace(table);
        ASSERT_TRUE(held->Held());
    }

    ::PostMessageA(ControlAt(main, MainWindowLayout(), "图形按钮1"), BM_CLICK, 0, 0);
    HWND editor = nullptr;
    // The click is posted, not sent, because the button opens a window and a send would wait on
    // the program.
    ASSERT_TRUE(WaitUntil([&] { return (editor = pelvane.VisibleWindow(kPopupRuleWindowClass)) != nullptr; }, 5000));
    const FormTemplate& layout = PopupRuleWindowLayout();
    // The title is set with a send, which returns only after the box holds the text, so the add
    // click posted next sees it.
    HWND title = ControlAt(editor, layout, "窗口标题_编辑框");
    ::SendMessageA(title, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("存不下的弹窗"));
    ::PostMessageA(ControlAt(editor, layout, "添加窗口_按钮"), BM_CLICK, 0, 0);
    // The notice is modal, so the add has finished trying by the time it appears.
    HWND box = pelvane.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), kNoticeCaption);
    EXPECT_NE(MessageBoxText(box).find("弹窗管理.zqx"), std::string::npos) << MessageBoxText(box);
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.MessageBoxWindow() == nullptr; }, 5000));
    EXPECT_EQ(WindowText(title), "存不下的弹窗");
    // The count label still reads "0", showing that no rule entered the list.
    EXPECT_EQ(WindowText(ControlAt(editor, layout, "窗口数量显示_标签")), "0");
    ::PostMessageA(editor, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.VisibleWindow(kPopupRuleWindowClass) == nullptr; }, 5000));
    // The hold ends only after the editor is gone, so nothing the editor does on closing can reach
    // an unheld file.
    held.reset();
    EXPECT_EQ(ReadFileBytes(table), bytes) << "the table is left as it was";
}

// The lambda names each case "Spoilt" or "Held" in the test names.
INSTANTIATE_TEST_SUITE_P(Tables, RuleTableFault, ::testing::Values(Damage::HeaderSpoilt, Damage::HeldByAnotherProgram),
                         [](const auto& test) { return test.param == Damage::HeaderSpoilt ? "Spoilt" : "Held"; });
}  // namespace
