#pragma once
// A copy of the program started the way an installed one is (the preset skins beside it) and
// worked with the real mouse on its drawn frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/pelvane_process.h"
#include "tests/e2e/screen_probe.h"
#include "tests/helpers/mouse_input.h"
#include "tests/helpers/wait_until.h"

namespace framed_app {
inline constexpr SIZE kMainSize{775, 560};
inline constexpr SIZE kChooserSize{221, 169};
inline constexpr char kChooserClass[] = "PelvaneSkinWindow";
inline constexpr POINT kChooserOffset{430, 20};
// A spot of the main window's title band with nothing drawn or placed over the skin.
inline constexpr POINT kFreeBandSpot{450, 15};
inline constexpr POINT kOffEverything{1275, 1019};

// Title buttons counted from the right: the close button (39 wide, its right edge 8 from the
// window's), then 28-wide ones leftwards without a gap: maximize, minimize, menu, skin on the main
// window.
inline POINT TitleButtonCentre(int windowWidth, int fromRight) {
    if (fromRight == 0) return {windowWidth - 8 - 20, 15};
    return {windowWidth - 8 - 39 - 28 * (fromRight - 1) - 14, 15};
}
enum MainTitleButton { kClose, kMaximize, kMinimize, kMenu, kSkin };

inline std::string SkinIni(const std::string& runFolder, const char* key) {
    char value[1024] = {};
    ::GetPrivateProfileStringA("软件皮肤", key, "\x01", value, sizeof value, (runFolder + "\\Skin\\Skin.ini").c_str());
    return value;
}

// The window's region as the frame sets it: a rectangle inset 5 from each edge, corners rounded.
inline ::testing::AssertionResult HasFrameShape(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(window, region);
    RECT box{};
    ::GetRgnBox(region, &box);
    const bool middleIn = ::PtInRegion(region, width / 2, height / 2) != FALSE;
    const bool edgeIn = ::PtInRegion(region, 5, height / 2) != FALSE;
    const bool outsideIn = ::PtInRegion(region, 4, height / 2) != FALSE;
    const bool cornerIn = ::PtInRegion(region, 5, 5) != FALSE;
    ::DeleteObject(region);
    if (kind == ERROR || kind == NULLREGION) return ::testing::AssertionFailure() << "no window region";
    if (box.left != 5 || box.top != 5 || box.right < width - 5 || box.right > width - 4 || box.bottom < height - 5 ||
        box.bottom > height - 4) {
        return ::testing::AssertionFailure() << "region box " << box.left << "," << box.top << "," << box.right << ","
                                             << box.bottom << " in a window of " << width << "x" << height;
    }
    if (!middleIn || !edgeIn || outsideIn || cornerIn) return ::testing::AssertionFailure() << "not a rounded inset";
    return ::testing::AssertionSuccess();
}
}  // namespace framed_app

class FramedAppTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GivePresetSkins(run_.Path())); }

    void Start() {
        pelvane_ = PelvaneProcess();
        ASSERT_TRUE(pelvane_.Start(run_.Path()));
        main_ = pelvane_.WaitForStartUp();
        ASSERT_NE(main_, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) != FALSE; }, 10000));
        // Start-up is over once a sent message is answered from the message loop.
        DWORD_PTR ignored = 0;
        ASSERT_NE(::SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored), 0);
    }

    [[nodiscard]] RECT MainRect() const {
        RECT rect{};
        ::GetWindowRect(main_, &rect);
        return rect;
    }
    [[nodiscard]] POINT OnMain(POINT point) const { return ScreenPointOf(main_, point.x, point.y); }
    void ClickMain(POINT point) const { ASSERT_TRUE(ClickAt(OnMain(point))); }
    void ClickTitleButton(HWND window, int fromRight) const {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        const POINT centre = framed_app::TitleButtonCentre(rect.right - rect.left, fromRight);
        ASSERT_TRUE(ClickAt({rect.left + centre.x, rect.top + centre.y}));
    }
    void MoveMouseAway() const { ASSERT_TRUE(MoveMouseTo(framed_app::kOffEverything)); }

    // Clicks the main window's skin button and waits for the chooser.
    HWND OpenSkinChooser() {
        ClickTitleButton(main_, framed_app::kSkin);
        HWND chooser = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (chooser = pelvane_.VisibleWindow(framed_app::kChooserClass)) != nullptr; },
                              10000));
        return chooser;
    }

    [[nodiscard]] std::string DefaultSkin() const { return run_ / "Skin\\default.png"; }

    TempFolder run_;
    PelvaneProcess pelvane_;
    HWND main_ = nullptr;
};
