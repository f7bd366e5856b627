#include "process/window_facts.h"

#include <gtest/gtest.h>

#include <vector>

#include "process/window_closer.h"
#include "tests/helpers/helper_process.h"

namespace {
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(ExePathOfWindow, IsThePathOfTheProgramThatOwnsTheWindow) {
    HelperProcess helper;
    ASSERT_TRUE(helper.Start("--window --class PelvaneExePathTarget --title 进程路径"));
    EXPECT_EQ(Lower(ExePathOfWindow(helper.Window(0))), Lower(kWindowMakerExe));

    char ownPath[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, ownPath, sizeof ownPath);
    const HWND own = ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Lower(ExePathOfWindow(own)), Lower(ownPath));
    ::DestroyWindow(own);
}

TEST(ExePathOfWindow, IsEmptyWithoutAWindow) {
    EXPECT_EQ(ExePathOfWindow(nullptr), "");
    const HWND gone = ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(::DestroyWindow(gone));
    EXPECT_EQ(ExePathOfWindow(gone), "") << "not this program, which process id 0 would give";
}

const WindowFacts* FactsOf(const std::vector<WindowFacts>& windows, HWND window) {
    for (const WindowFacts& facts : windows) {
        if (facts.window == window) return &facts;
    }
    return nullptr;
}

TEST(ReadTopLevelWindows, ReadsOnlyTheFactsAskedFor) {
    HelperProcess helper;
    ASSERT_TRUE(
        helper.Start("--window --class PelvaneFactsTarget --title 窗口事实 --size 300x200"
                     " --window --class PelvaneFactsHidden --title 隐藏的 --hidden"));
    const std::vector<WindowFacts> all =
        ReadTopLevelWindows(kWindowTitle | kWindowClass | kWindowVisible | kWindowClientSize | kWindowProcess);
    const WindowFacts* shown = FactsOf(all, helper.Window(0));
    const WindowFacts* hidden = FactsOf(all, helper.Window(1));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(shown->title, "窗口事实");
    EXPECT_EQ(shown->className, "PelvaneFactsTarget");
    EXPECT_TRUE(shown->visible);
    EXPECT_EQ(shown->clientSize.cx, 300);
    EXPECT_EQ(shown->clientSize.cy, 200);
    EXPECT_EQ(shown->processId, helper.Id());
    EXPECT_FALSE(hidden->visible);

    const WindowFacts* titleOnly = FactsOf(ReadTopLevelWindows(kWindowTitle), helper.Window(0));
    ASSERT_NE(titleOnly, nullptr);
    EXPECT_EQ(titleOnly->title, "窗口事实");
    EXPECT_EQ(titleOnly->className, "");
    EXPECT_EQ(titleOnly->processId, 0u);
}

TEST(IsOwnWindow, TellsThisProgramsWindowsFromOthers) {
    HelperProcess helper;
    ASSERT_TRUE(helper.Start("--window --title 别人的窗口"));
    WindowHandle own(::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(IsOwnWindow(own.Get()));
    EXPECT_FALSE(IsOwnWindow(helper.Window(0)));
}

TEST(WindowCloser, TellsClosedRefusedAndUnansweredApartWithinItsBudget) {
    HelperProcess closing;
    ASSERT_TRUE(closing.Start("--window --title 会关闭的窗口"));
    HelperProcess refusing;
    ASSERT_TRUE(refusing.Start("--window --title 不肯关闭的窗口 --refuse"));
    HelperProcess hung;
    ASSERT_TRUE(hung.Start("--hang --window --title 卡住的窗口 --window --title 也卡住的窗口"));

    WindowCloser closer;
    EXPECT_EQ(closer.Close(closing.Window(0)), CloseAnswer::Closed);
    EXPECT_EQ(closer.Close(refusing.Window(0)), CloseAnswer::Refused);
    EXPECT_EQ(closer.Close(hung.Window(0)), CloseAnswer::NoAnswer);
    EXPECT_EQ(closer.Close(hung.Window(1)), CloseAnswer::NoAnswer) << "the budget is spent: only posted";
    EXPECT_EQ(closer.Close(hung.Window(0)), CloseAnswer::NoAnswer);
    EXPECT_TRUE(closing.WaitForExit(5000));
    EXPECT_TRUE(::IsWindow(refusing.Window(0)));
}
}  // namespace
