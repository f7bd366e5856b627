// The main menu and the tray menu, worked from outside: drawn by the program, and every item doing
// what it says.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/app_constants.h"
#include "logs/log_tables.h"
#include "logs/log_viewer.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/key_input.h"
#include "tests/helpers/screen_pixels.h"
#include "tests/helpers/wait_until.h"
#include "toolkit/handles.h"
#include "toolkit/ini_file.h"

namespace {
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr COLORREF kHighlight = RGB(57, 146, 209);
constexpr POINT kMenuButton{658, 15};
constexpr char kHttpCommandKey[] = "http\\shell\\open\\command";

void ClickAt(POINT screen) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT input[3] = {};
    for (INPUT& one : input) {
        one.type = INPUT_MOUSE;
        one.mi.dx = screen.x * 65535 / width;
        one.mi.dy = screen.y * 65535 / height;
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(3, input, sizeof(INPUT));
}

int CountPixels(HWND window, COLORREF colour) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return CountScreenPixels(rect, colour);
}

HWND OpenMenuWindow() {
    HWND menu = nullptr;
    (void)WaitUntil([&] {
        menu = ::FindWindowA("#32768", nullptr);
        return menu && ::IsWindowVisible(menu);
    }, 5000);
    return menu && ::IsWindowVisible(menu) ? menu : nullptr;
}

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
        ClickAt({window.left + kMenuButton.x, window.top + kMenuButton.y});
        return OpenMenuWindow();
    }

    HWND OpenTrayMenu() {
        // Keys reach a menu only while its program is in front, as after a real click on the icon.
        if (::IsWindowVisible(main_)) {
            ::SetForegroundWindow(main_);
            (void)WaitUntil([&] { return ::GetForegroundWindow() == main_; }, 5000);
        }
        ::PostMessageA(main_, kTrayMessage, 1, WM_RBUTTONUP);
        return OpenMenuWindow();
    }

    // Chooses the item `downs` presses of Down from the top (separators are skipped), once the
    // menu answers keys. Home first: the mouse may already have put the highlight anywhere.
    void Choose(int downs) {
        const HWND menu = ::FindWindowA("#32768", nullptr);
        PressKey(VK_HOME);
        ASSERT_TRUE(WaitUntil([&] { return CountPixels(menu, kHighlight) > 200; }, 5000));
        PressKeys(VK_DOWN, downs - 1);
        PressKey(VK_RETURN);
        EXPECT_TRUE(WaitUntil([] { return !::IsWindowVisible(::FindWindowA("#32768", nullptr)); }, 5000));
    }

    TempFolder run_;
    PelvaneProcess pelvane_;
    HWND main_ = nullptr;
};

TEST_F(MenusTest, BothMenusAreDrawnByTheProgramWithoutTouchingTheUsersMenuSettings) {
    Start();
    const MenuSettings before = ReadMenuSettings();
    for (const bool tray : {false, true}) {
        const HWND menu = tray ? OpenTrayMenu() : OpenMainMenu();
        ASSERT_NE(menu, nullptr) << (tray ? "tray menu" : "main menu");
        EXPECT_TRUE(::GetWindowLongPtrA(menu, GWL_EXSTYLE) & WS_EX_LAYERED);
        PressKey(VK_DOWN);
        EXPECT_TRUE(WaitUntil([&] { return CountPixels(menu, kHighlight) > 200; }, 5000))
            << "the blue highlight bar under the first item";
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
        ASSERT_NE(OpenMainMenu(), nullptr);
        Choose(3);  // 官方主页, 设置中心, 主窗口总在最前面
        EXPECT_TRUE(WaitUntil([&] {
            return ((::GetWindowLongPtrA(main_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == on;
        }, 5000));
        EXPECT_TRUE(WaitUntil([&] { return ReadIniText(config, "常规设置", "主窗口置顶") == (on ? "1" : "0"); }, 5000));
    }
}

TEST_F(MenusTest, ExitFromTheMainMenuEndsTheProgramAndFreesTheHotkey) {
    Start();
    ASSERT_FALSE(::RegisterHotKey(nullptr, 1, MOD_CONTROL, VK_F3)) << "the program holds Ctrl+F3";
    ASSERT_NE(OpenMainMenu(), nullptr);
    PressKey(VK_UP);  // the last item, "退出"
    PressKey(VK_RETURN);
    DWORD exitCode = 1;
    ASSERT_TRUE(pelvane_.WaitForExit(10000, &exitCode)) << "even with close-to-tray on";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(::RegisterHotKey(nullptr, 1, MOD_CONTROL, VK_F3)) << "the hotkey was given back";
    ::UnregisterHotKey(nullptr, 1);
}

TEST_F(MenusTest, ShowSoftwareBringsTheHiddenWindowBack) {
    Start("/S");
    ASSERT_FALSE(::IsWindowVisible(main_));
    ASSERT_NE(OpenTrayMenu(), nullptr);
    Choose(1);
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) != FALSE; }, 5000));
}

TEST_F(MenusTest, TheLogItemsOfTheTrayMenuOpenTheirLogs) {
    Start();
    struct Item {
        int downs;  // 显示软件, 反馈建议, 设置中心, then the four logs
        LogKind kind;
    };
    for (const Item item : {Item{4, LogKind::Popup}, Item{5, LogKind::Process}, Item{6, LogKind::HomePage},
                            Item{7, LogKind::WebPage}}) {
        ASSERT_NE(OpenTrayMenu(), nullptr);
        Choose(item.downs);
        HWND viewer = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (viewer = pelvane_.VisibleWindow(LogViewerClass(item.kind))) != nullptr; },
                              5000))
            << LogViewerClass(item.kind);
        ::PostMessageA(viewer, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(viewer); }, 5000));
    }
}

// The browser's command for http addresses, replaced for a test and put back afterwards.
class BrowserStandIn {
public:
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
    ~BrowserStandIn() {
        if (!key_) return;
        if (old_.empty()) {
            ::RegDeleteValueA(key_.Get(), nullptr);
        } else {
            ::RegSetValueExA(key_.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(old_.c_str()),
                             static_cast<DWORD>(old_.size() + 1));
        }
    }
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
    const BrowserStandIn browser(std::string("\"") + URL_RECORDER_EXE + "\" \"%1\"");
    ASSERT_TRUE(browser.Set());
    std::string log = URL_RECORDER_EXE;
    log.replace(log.rfind('\\') + 1, std::string::npos, "url_recorder.txt");
    ::DeleteFileA(log.c_str());

    Start();
    ASSERT_NE(OpenMainMenu(), nullptr);
    Choose(1);  // 官方主页
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileBytes(log).empty(); }, 10000));
    ASSERT_NE(OpenTrayMenu(), nullptr);
    Choose(2);  // 反馈建议
    const std::string expected = std::string(kMakerHomePage) + "\n" + kMakerForumPage + "\n";
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(log) == expected; }, 10000)) << ReadFileBytes(log);
}
}  // namespace
