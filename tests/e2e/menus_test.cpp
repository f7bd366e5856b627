// The main menu and the tray menu, worked from outside: drawn by the program, and every item doing
// what it says.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/app_constants.h"
#include "logs/log_tables.h"
#include "logs/log_viewer.h"
#include "tests/e2e/menu_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/key_input.h"
#include "tests/helpers/mouse_input.h"
#include "tests/helpers/screen_pixels.h"
#include "tests/helpers/wait_until.h"
#include "toolkit/handles.h"
#include "toolkit/ini_file.h"

namespace {
// Offset from the main window's top-left corner where OpenMainMenu clicks the title bar's menu
// button.
constexpr POINT kMenuButton{658, 15};
// Registry path under HKEY_CLASSES_ROOT whose default value is the command run to open http
// addresses; BrowserStandIn swaps it.
constexpr char kHttpCommandKey[] = "http\\shell\\open\\command";

class MenusTest : public ::testing::Test {
protected:
    void Start(const std::string& arguments = {}) {
        ASSERT_TRUE(pelvane_.Start(run_.Path(), arguments));
        main_ = pelvane_.WaitForStartUp();
        ASSERT_NE(main_, nullptr);
    }

    // The title bar's menu button, clicked as a user does.
    HWND OpenMainMenu() {
        RECT window{};
        ::GetWindowRect(main_, &window);
        ::SetForegroundWindow(main_);
        // SetForegroundWindow first, then a real mouse click at screen coordinates; the menu
        // window is then looked for by its class.
        EXPECT_TRUE(ClickAt({window.left + kMenuButton.x, window.top + kMenuButton.y}));
        return WaitForMenuWindow();
    }

    HWND OpenTrayMenu() { return ::OpenTrayMenu(main_); }

    enum class Menu { Main, Tray };
    // The lambda opens the chosen menu again on each of ChooseFromMenu's attempts; the ASSERT
    // makes this a fatal failure, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void ChooseFrom(Menu which, int index) {
        ASSERT_TRUE(ChooseFromMenu([&] { return which == Menu::Main ? OpenMainMenu() : OpenTrayMenu(); }, index))
            << "the menu did not take the choice of item " << index;
    }

    TempFolder run_;
    PelvaneProcess pelvane_;
    HWND main_ = nullptr;
};

TEST_F(MenusTest, BothMenusAreDrawnByTheProgramWithoutTouchingTheUsersMenuSettings) {
    Start();
    // The user's menu settings are read before any menu opens and compared while each menu is open
    // and after both close.
    const MenuSettings before = ReadMenuSettings();
    for (const bool tray : {false, true}) {
        const HWND menu = tray ? OpenTrayMenu() : OpenMainMenu();
        ASSERT_NE(menu, nullptr) << (tray ? "tray menu" : "main menu");
        EXPECT_TRUE(::GetWindowLongPtrA(menu, GWL_EXSTYLE) & WS_EX_LAYERED);
        // Home is pressed again on every poll until the highlight bar shows, in case an early key
        // press reached the menu before it could take it.
        EXPECT_TRUE(WaitUntil([&] {
            PressKey(VK_HOME);
            return MenuShowsHighlight(menu);
        }, 5000)) << "the blue highlight bar under the first item";
        EXPECT_EQ(ReadMenuSettings(), before) << "while the menu is open";
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(menu); }, 5000));
    }
    EXPECT_EQ(ReadMenuSettings(), before) << "after the menus closed";
}

TEST_F(MenusTest, AlwaysOnTopChosenTwiceReturnsToNormal) {
    Start();
    const std::string config = run_ / "config\\config.ini";
    for (const bool on : {true, false}) {
        // The same item chosen twice: the first time sets the topmost style and writes 1 to the
        // ini file, the second clears it and writes 0.
        ASSERT_NO_FATAL_FAILURE(ChooseFrom(Menu::Main, 2));  // after 官方主页 and 设置中心
        EXPECT_TRUE(WaitUntil([&] {
            return ((::GetWindowLongPtrA(main_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == on;
        }, 5000));
        EXPECT_TRUE(WaitUntil([&] { return ReadIniText(config, "常规设置", "主窗口置顶") == (on ? "1" : "0"); }, 5000));
    }
}

TEST_F(MenusTest, ExitFromTheMainMenuEndsTheProgramAndFreesTheHotkey) {
    Start();
    // Registering Ctrl+F3 from here fails while the program owns it; after exit the same call
    // succeeds, and the Unregister gives it back.
    ASSERT_FALSE(::RegisterHotKey(nullptr, 1, MOD_CONTROL, VK_F3)) << "the program holds Ctrl+F3";
    ASSERT_NO_FATAL_FAILURE(ChooseFrom(Menu::Main, 4));  // 退出
    DWORD exitCode = 1;
    ASSERT_TRUE(pelvane_.WaitForExit(10000, &exitCode)) << "even with close-to-tray on";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(::RegisterHotKey(nullptr, 1, MOD_CONTROL, VK_F3)) << "the hotkey was given back";
    ::UnregisterHotKey(nullptr, 1);
}

TEST_F(MenusTest, ShowSoftwareBringsTheHiddenWindowBack) {
    // Started hidden with /S, so only the tray menu can bring the window back.
    Start("/S");
    ASSERT_FALSE(::IsWindowVisible(main_));
    ASSERT_NO_FATAL_FAILURE(ChooseFrom(Menu::Tray, 0));  // 显示软件
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) != FALSE; }, 5000));
}

TEST_F(MenusTest, TheLogItemsOfTheTrayMenuOpenTheirLogs) {
    Start();
    struct Item {
        int index;  // after 显示软件, 反馈建议 and 设置中心 come the four logs
        LogKind kind;
    };
    // Tray indexes 3 to 6 each open one log viewer, found by the class that LogViewerClass gives
    // for its kind.
    for (const Item item : {Item{3, LogKind::Popup}, Item{4, LogKind::Process}, Item{5, LogKind::HomePage},
                            Item{6, LogKind::WebPage}}) {
        ASSERT_NO_FATAL_FAILURE(ChooseFrom(Menu::Tray, item.index));
        HWND viewer = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (viewer = pelvane_.VisibleWindow(LogViewerClass(item.kind))) != nullptr; },
                              5000))
            << LogViewerClass(item.kind);
        ::PostMessageA(viewer, WM_CLOSE, 0, 0);
        // The main window takes input again once the viewer's own loop has ended.
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(viewer) && ::IsWindowEnabled(main_); }, 5000));
    }
}

// The browser's command for http addresses, replaced for a test and put back afterwards.
class BrowserStandIn {
public:
    // Opens or creates the key, keeps the current default value if it can be read, then writes the
    // new command including its terminating null.
    explicit BrowserStandIn(const std::string& command) {
        HKEY raw = nullptr;
        if (::RegCreateKeyA(HKEY_CLASSES_ROOT, kHttpCommandKey, &raw) != ERROR_SUCCESS) return;
        key_.Reset(raw);
        char old[1024] = {};
        LONG size = sizeof old;
        if (::RegQueryValueA(key_.Get(), nullptr, old, &size) == ERROR_SUCCESS) old_ = old;
        set_ = ::RegSetValueExA(key_.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
    }
    // Nothing is undone when the key never opened; otherwise the kept command is written back, or,
    // when none was kept, the default value is deleted.
    ~BrowserStandIn() {
        if (!key_) return;
        if (old_.empty()) {
            ::RegDeleteValueA(key_.Get(), nullptr);
        } else {
            ::RegSetValueExA(key_.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(old_.c_str()),
                             static_cast<DWORD>(old_.size() + 1));
        }
    }
    // Not copyable, so the registry is put back exactly once.
    BrowserStandIn(const BrowserStandIn&) = delete;
    BrowserStandIn& operator=(const BrowserStandIn&) = delete;
    [[nodiscard]] bool Set() const { return set_; }

private:
    RegKeyHandle key_;
    std::string old_;
    bool set_ = false;
};

// The maker's pages open in the default browser; a recorder stands in for it.
TEST_F(MenusTest, TheLinksOpenTheMakersPagesInTheBrowser) {
    // The recorder is run with the address as its quoted argument, in place of the browser.
    const BrowserStandIn browser(std::string("\"") + URL_RECORDER_EXE + "\" \"%1\"");
    ASSERT_TRUE(browser.Set());
    std::string log = URL_RECORDER_EXE;
    log.replace(log.rfind('\\') + 1, std::string::npos, "url_recorder.txt");
    ::DeleteFileA(log.c_str());

    Start();
    ASSERT_NO_FATAL_FAILURE(ChooseFrom(Menu::Main, 0));  // 官方主页
    // The first page must be recorded before the second item is chosen, so the log holds the two
    // pages in that order, one per line.
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileBytes(log).empty(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(ChooseFrom(Menu::Tray, 1));  // 反馈建议
    const std::string expected = std::string(kMakerHomePage) + "\n" + kMakerForumPage + "\n";
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(log) == expected; }, 10000)) << ReadFileBytes(log);
}
}  // namespace
