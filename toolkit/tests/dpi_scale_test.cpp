// Figures given for 96 DPI, scaled to the DPI of a window's monitor.
#include "toolkit/dpi_scale.h"

#include <gtest/gtest.h>

namespace {
// One figure, the DPI it is scaled to, and the result expected.
struct ScaleCase {
    int value;
    int dpi;
    int expected;
};

// For example, 775 at 120 is 968.75 and rounds to 969; 1 at 144 is 1.5 and rounds to 2; -1 at 144
// is -1.5 and rounds to -2; 1 at 1 is about 0.01 and rounds to 0. A DPI of 0 or -96 leaves 560
// unchanged.
constexpr ScaleCase kCases[] = {
    {0, 96, 0},        {0, 192, 0},       {775, 96, 775},    {775, 120, 969},   {775, 144, 1163},
    {775, 192, 1550},  {73, 120, 91},     {73, 144, 110},    {5, 120, 6},       {5, 144, 8},
    {1, 120, 1},       {1, 144, 2},       {1, 168, 2},       {3, 144, 5},       {19, 144, 29},
    {39, 120, 49},     {2, 120, 3},       {-5, 144, -8},     {-1, 144, -2},     {-1, 120, -1},
    {12, 72, 9},       {7, 48, 4},        {560, 0, 560},     {560, -96, 560},   {1, 1, 0},
    {1000000, 192, 2000000},
};

// Each expectation is the exact product rounded a single time.
TEST(DpiScaleTest, ScalesEachFigureAndRoundsOnce) {
    for (const ScaleCase& c : kCases) {
        EXPECT_EQ(ScaleToDpi(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi << " DPI";
    }
}

TEST(DpiScaleTest, IsExactAtTheBaseDpi) {
    for (int value = -300; value <= 300; ++value) EXPECT_EQ(ScaleToDpi(value, kBaseDpi), value);
}

// Exact doubling at twice the base DPI, over every figure from -300 to 300.
TEST(DpiScaleTest, DoublesExactlyAtTwiceTheBase) {
    for (int value = -300; value <= 300; ++value) EXPECT_EQ(ScaleToDpi(value, 2 * kBaseDpi), 2 * value);
}
}  // namespace
