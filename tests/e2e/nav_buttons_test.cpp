// The main window's five drawn navigation buttons clicked with the real mouse: each one's action,
// the window it opens closed by that window's own frame button, and which button shows checked.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <string>

#include "homepage/home_page_lock_window.h"
#include "popup/popup_rule_window.h"
#include "process/process_rule_window.h"
#include "tests/e2e/framed_app.h"
#include "tests/e2e/layout_probe.h"
#include "webpage/web_page_rule_window.h"
#include "windows/main_window_layout.h"

namespace {
using namespace framed_app;

constexpr std::array<int, 5> kNavLefts{15, 90, 165, 240, 315};
constexpr int kNavTop = 35;
constexpr int kNavSize = 73;
// Inside a button, clear of its picture and caption: the skin shows here unless the button is checked.
POINT NavSample(size_t button) { return {kNavLefts[button] + 3, kNavTop + 40}; }
POINT NavCentre(size_t button) { return {kNavLefts[button] + kNavSize / 2, kNavTop + kNavSize / 2}; }

struct NavCase {
    const char* name;
    size_t button;
    const char* windowClass;  // null: the button shows the first tab page
    bool hidesMain;
};

class NavButtonsTest : public FramedAppTest {
protected:
    [[nodiscard]] bool Checked(size_t button) const { return !ShowsSkinAt(main_, DefaultSkin(), NavSample(button)); }
    [[nodiscard]] bool OnlyChecked(size_t checked) const {
        for (size_t button = 0; button < kNavLefts.size(); ++button) {
            if (Checked(button) != (button == checked)) return false;
        }
        return true;
    }
    void ExpectOnlyChecked(size_t checked) const {
        MoveMouseAway();
        EXPECT_TRUE(WaitUntil([&] { return OnlyChecked(checked); }, 10000));
        for (size_t button = 0; button < kNavLefts.size(); ++button) {
            EXPECT_EQ(Checked(button), button == checked)
                << "button " << button + 1 << " shows " << ColourText(WindowPixel(main_, NavSample(button)))
                << " over the skin's " << ColourText(ImageFilePixel(DefaultSkin(), NavSample(button)));
        }
    }

    [[nodiscard]] HWND Tabs() const { return ::FindWindowExA(main_, nullptr, "SysTabControl32", nullptr); }
    [[nodiscard]] HWND HomePage() const {
        return ::GetParent(ControlAt(main_, MainWindowLayout(), "一键开启_按钮"));
    }

    // Another page selected and the home page hidden, as if the user had been elsewhere.
    void LeaveTheHomePage() const {
        ASSERT_NE(Tabs(), nullptr);
        const HWND home = HomePage();
        ASSERT_NE(home, nullptr);
        ::SendMessageA(Tabs(), TCM_SETCURSEL, 3, 0);
        ::ShowWindow(home, SW_HIDE);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(home); }, 5000));
    }

    // Clicks the button and sees its action through: the first page shown, or the window opened,
    // framed, and closed again with its own close button.
    void RunButton(const NavCase& nav) {
        if (!nav.windowClass) {
            const HWND home = HomePage();
            LeaveTheHomePage();
            ClickMain(NavCentre(nav.button));
            EXPECT_TRUE(WaitUntil([&] {
                return ::SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0) == 0 && ::IsWindowVisible(home);
            }, 10000)) << "page " << ::SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0) << ", home page shown "
                       << ::IsWindowVisible(home) << ", main enabled " << ::IsWindowEnabled(main_) << ", foreground "
                       << (::GetForegroundWindow() == main_);
            return;
        }
        ClickMain(NavCentre(nav.button));
        HWND window = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (window = pelvane_.VisibleWindow(nav.windowClass)) != nullptr; }, 10000));
        EXPECT_TRUE(HasFrameShape(window)) << nav.windowClass;
        if (nav.hidesMain) {
            EXPECT_FALSE(::IsWindowVisible(main_));
        }
        ClickTitleButton(window, 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, 10000));
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) && ::IsWindowEnabled(main_); }, 10000));
    }
};

class NavButtons : public NavButtonsTest, public ::testing::WithParamInterface<NavCase> {};

// Every window a button opens goes back to the home page when it closes, so the first button
// shows checked again, however often the button is used.
TEST_P(NavButtons, ClickedTheButtonRunsItsActionAndTheHomeButtonAloneShowsCheckedAfterwards) {
    const NavCase& nav = GetParam();
    Start();
    ExpectOnlyChecked(0);
    if (nav.button == 0) RunButton({"process", 2, kProcessRuleWindowClass, true});
    RunButton(nav);
    ExpectOnlyChecked(0);
    RunButton(nav);
    ExpectOnlyChecked(0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NavButtons,
    ::testing::Values(NavCase{"Home", 0, nullptr, false}, NavCase{"PopupRules", 1, kPopupRuleWindowClass, true},
                      NavCase{"ProcessRules", 2, kProcessRuleWindowClass, true},
                      NavCase{"HomePageLock", 3, kHomePageLockWindowClass, false},
                      NavCase{"WebPageRules", 4, kWebPageRuleWindowClass, true}),
    [](const auto& test) { return std::string(test.param.name); });

// The home page's picture buttons open the same windows as the navigation buttons and end the
// same way: back on the home page with the first button checked.
TEST_F(NavButtonsTest, PictureButtonsOfTheHomePageEndWithTheHomeButtonChecked) {
    struct Picture {
        const char* name;
        const char* windowClass;
    };
    constexpr Picture kPictures[] = {{"图形按钮1", kPopupRuleWindowClass},
                                     {"图形按钮2", kProcessRuleWindowClass},
                                     {"图形按钮3", kHomePageLockWindowClass},
                                     {"图形按钮4", kWebPageRuleWindowClass}};
    Start();
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const RECT place = LayoutRect(MainWindowLayout(), picture.name);
        ClickMain({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
        HWND window = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (window = pelvane_.VisibleWindow(picture.windowClass)) != nullptr; }, 10000));
        ClickTitleButton(window, 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, 10000));
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) && ::IsWindowEnabled(main_); }, 10000));
        ExpectOnlyChecked(0);
    }
}
}  // namespace
