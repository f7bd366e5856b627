// Home-page protection worked the way a user does it: the lock window from the main window, then
// another program changing Internet Explorer's start page.
#include <gtest/gtest.h>

#include <string>

#include "homepage/home_pages.h"
#include "store/table_store.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/wait_until.h"
#include "windows/home_page_lock_window_layout.h"
#include "windows/main_window_layout.h"

namespace {
// Start Page under this key in HKEY_CURRENT_USER is the value both the test and the program's
// protection work on.
constexpr char kIeMain[] = "Software\\Microsoft\\Internet Explorer\\Main";

std::string StartPage() {
    char value[2048] = {};
    DWORD size = sizeof value;
    // RegGetValueA fails when the value is absent, not a string, or longer than the buffer. Any of
    // these returns "(none)", which never equals a real address.
    if (::RegGetValueA(HKEY_CURRENT_USER, kIeMain, "Start Page", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return "(none)";
    }
    return value;
}

void SetStartPage(const std::string& page) {
    // RegCreateKeyA opens the key if it exists and creates it if not.
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, kIeMain, &key), ERROR_SUCCESS);
    ::RegSetValueExA(key, "Start Page", 0, REG_SZ, reinterpret_cast<const BYTE*>(page.c_str()),
                     static_cast<DWORD>(page.size() + 1));
    ::RegCloseKey(key);
}

// From a click in the main window through the lock window to the page being restored and one log
// record written.
TEST(HomePageProtection, APresetLockedInTheLockWindowIsSetBackWithinASecond) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);

    ::PostMessageA(ControlAt(main, MainWindowLayout(), "图形按钮3"), BM_CLICK, 0, 0);
    HWND lock = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (lock = pelvane.VisibleWindow("PelvaneHomePageLockWindow")) != nullptr; }, 5000));
    EXPECT_EQ(WindowText(lock), "IE主页锁定");
    ::SendMessageA(ControlAt(lock, HomePageLockWindowLayout(), "单选框2"), BM_CLICK, 0, 0);
    const std::string preset(kPresetHomePages[1].address);
    EXPECT_EQ(WindowText(ControlAt(lock, HomePageLockWindowLayout(), "主页_编辑框")), preset);
    ::PostMessageA(ControlAt(lock, HomePageLockWindowLayout(), "立即锁定_按钮"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.VisibleWindow("PelvaneHomePageLockWindow") == nullptr; }, 5000));
    // The window property named 主页监控_时钟 on the main window is the sign the tests use that
    // home-page monitoring is on.
    ASSERT_TRUE(WaitUntil([&] { return ::GetPropA(main, "主页监控_时钟") != nullptr; }, 5000));

    SetStartPage("http://hijacker.example/");
    // The change is made from outside and must be put back to the preset with no action from the
    // test.
    EXPECT_TRUE(WaitUntil([&] { return StartPage() == preset; }, 3000));
    EXPECT_TRUE(WaitUntil([&] { return WindowText(ControlAt(main, MainWindowLayout(), "已保护主页数量_标签")) == "1"; },
                          3000));
    // OpenTable is retried inside the wait because the log may not exist or be closed yet. Once it
    // is open, the record's field 2 must hold the address that was set from outside.
    ASSERT_TRUE(WaitUntil([&] { return OpenTable(run / "log\\主页日志.edb"); }, 3000));
    ASSERT_EQ(RecordCount(), 1);
    EXPECT_EQ(ReadText(2), "http://hijacker.example/");
    CloseAllTables();
}
}  // namespace

namespace {
// The yes answer leads to the lock window. Locking with the first radio choice must then set the
// full status text and all four monitor properties.
TEST(HomePageProtection, OneKeyAnsweredYesOpensTheLockWindowAndALockTurnsAllFourOn) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    ::PostMessageA(ControlAt(main, MainWindowLayout(), "一键开启_按钮"), BM_CLICK, 0, 0);
    HWND question = pelvane.WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    PressButton(question, IDYES);

    HWND lock = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (lock = pelvane.VisibleWindow("PelvaneHomePageLockWindow")) != nullptr; }, 5000));
    ::SendMessageA(ControlAt(lock, HomePageLockWindowLayout(), "单选框1"), BM_CLICK, 0, 0);
    ::PostMessageA(ControlAt(lock, HomePageLockWindowLayout(), "立即锁定_按钮"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.VisibleWindow("PelvaneHomePageLockWindow") == nullptr; }, 5000));

    HWND status = ControlAt(main, MainWindowLayout(), "一键开启状态_透明标签");
    EXPECT_TRUE(WaitUntil([&] { return WindowText(status) == "所有监控已全部开启，正在保护您上网冲浪"; }, 5000));
    // Each property is checked on its own, so a failure names the one that is missing.
    for (const char* timer : {"弹窗监控_时钟", "进程监控_时钟", "主页监控_时钟", "网页监控_时钟"}) {
        EXPECT_NE(::GetPropA(main, timer), nullptr) << timer;
    }
}
}  // namespace
