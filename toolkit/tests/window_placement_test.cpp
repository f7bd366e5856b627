// Where windows are put: centred on a work area and never beyond it.
#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/handles.h"
#include "toolkit/window_placement.h"

namespace {
struct CentreCase {
    const char* name;
    RECT area;
    SIZE size;
    POINT expected;
};

// The expected point is the area's origin plus half the spare room, rounded down. For
// TaskbarAtTheLeft, x = 60 + (1220 - 775) / 2 = 282. For SecondMonitorLeftOfThePrimary, x = -1920
// + 1145 / 2 = -1348. A box larger than the area goes to the area's top left rather than past it.
const CentreCase kCentres[] = {
    {"ScreenWithoutTaskbar", {0, 0, 1280, 1024}, {775, 560}, {252, 232}},
    {"TaskbarAtTheBottom", {0, 0, 1280, 984}, {775, 560}, {252, 212}},
    {"TaskbarAtTheLeft", {60, 0, 1280, 1024}, {775, 560}, {282, 232}},
    {"OddRemainderRoundsDown", {0, 0, 101, 101}, {10, 10}, {45, 45}},
    {"SecondMonitorLeftOfThePrimary", {-1920, 0, 0, 1080}, {775, 560}, {-1348, 260}},
    {"WiderThanTheArea", {0, 0, 640, 480}, {775, 560}, {0, 0}},
    {"ExactlyTheArea", {10, 20, 785, 580}, {775, 560}, {10, 20}},
    {"EmptyBox", {0, 0, 100, 100}, {0, 0}, {50, 50}},
};

class CentreInAreaTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentreInAreaTest, CentresTheBoxAndKeepsItsTopLeftInside) {
    const CentreCase& c = GetParam();
    const POINT at = CentreInArea(c.area, c.size);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, CentreInAreaTest, ::testing::ValuesIn(kCentres),
                         [](const auto& test) { return std::string(test.param.name); });

// A box that sticks out at the right or bottom is moved so its far edge meets the area's edge
// (1280 - 221). One that sticks out at the left or top goes to the area's origin.
TEST(KeepInArea, MovesABoxThatSticksOutBackAndLeavesOneInsideAlone) {
    const RECT area{0, 0, 1280, 984};
    const POINT inside = KeepInArea(area, {100, 100}, {221, 169});
    EXPECT_EQ(inside.x, 100);
    EXPECT_EQ(inside.y, 100);
    const POINT right = KeepInArea(area, {1200, 900}, {221, 169});
    EXPECT_EQ(right.x, 1280 - 221);
    EXPECT_EQ(right.y, 984 - 169);
    const POINT left = KeepInArea(area, {-50, -10}, {221, 169});
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.y, 0);
}

// RestoredSize must give the 775 x 560 the window was created with, not the minimised window's own
// rectangle.
TEST(RestoredSize, AMinimisedWindowKeepsItsNormalSize) {
    const WindowHandle window(::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU, 40, 50, 775,
                                                560, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    ::ShowWindow(window.Get(), SW_SHOW);
    ::ShowWindow(window.Get(), SW_MINIMIZE);
    // The test stops here if the minimise did not take, since the size checks would then prove
    // nothing.
    ASSERT_TRUE(::IsIconic(window.Get()));
    const SIZE size = RestoredSize(window.Get());
    EXPECT_EQ(size.cx, 775);
    EXPECT_EQ(size.cy, 560);
    ::ShowWindow(window.Get(), SW_HIDE);
    EXPECT_EQ(RestoredSize(window.Get()).cx, 775) << "hidden after the minimise, as a close to the tray leaves it";
}

TEST(WorkAreaOf, IsTheWorkAreaOfTheWindowsMonitor) {
    RECT expected{};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &expected, 0));
    // With nullptr the result is expected to equal SPI_GETWORKAREA, the primary monitor's work
    // area.
    const RECT area = WorkAreaOf(nullptr);
    EXPECT_TRUE(::EqualRect(&area, &expected));
}
}  // namespace
