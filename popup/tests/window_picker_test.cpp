/*
 * Checks ExePathOfWindow on a helper process's window and on a window of this test program. A null
 * handle and a destroyed handle must both give "". Paths are compared lower-cased.
 */
#include "popup/window_picker.h"

#include <gtest/gtest.h>

#include "tests/helpers/helper_process.h"

namespace {
// The cast to unsigned char avoids undefined behaviour when tolower gets a negative char, as GBK
// bytes would be.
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
    // Once the window is destroyed, the handle names no process.
    const HWND gone = ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(::DestroyWindow(gone));
    EXPECT_EQ(ExePathOfWindow(gone), "") << "not this program, which process id 0 would give";
}
}  // namespace
