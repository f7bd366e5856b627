// Rule-row decisions, without windows.
#include <gtest/gtest.h>

#include "popup/popup_rules.h"

namespace {

// Only spaces are trimmed: " 隐藏 " gives Hide but "隐藏\t" gives Close. Any text that is not a named
// mode, including "" and "hide", gives Close.
TEST(ModeOf, NamedModesAndEverythingElseCloses) {
    const struct {
        const char* text;
        PopupMode mode;
    } cases[] = {
        {"关闭", PopupMode::Close},   {"隐藏", PopupMode::Hide},     {" 隐藏 ", PopupMode::Hide},
        {"无动作", PopupMode::Nothing}, {"  无动作", PopupMode::Nothing}, {"", PopupMode::Close},
        {"hide", PopupMode::Close},   {"隐藏\t", PopupMode::Close},
    };
    for (const auto& c : cases) EXPECT_EQ(ModeOf(c.text), c.mode) << c.text;
}

// Width comes first, joined by a lowercase 'x' with no padding.
TEST(SizeText, WidthXHeightInDecimal) {
    EXPECT_EQ(SizeText(300, 200), "300x200");
    EXPECT_EQ(SizeText(0, 0), "0x0");
    EXPECT_EQ(SizeText(1920, 1080), "1920x1080");
}

// The cell is trimmed of spaces and then compared exactly, so "300X200" and "300 x 200" fail. An
// empty cell matches any size, but only when there is a window. A cell of spaces only is not
// treated as empty: it fails against "300x200".
TEST(RuleApplies, SizeCellMustMatchWhenGiven) {
    const struct {
        const char* cell;
        const char* actual;
        bool isWindow;
        bool applies;
    } cases[] = {
        {"300x200", "300x200", true, true},   {" 300x200 ", "300x200", true, true},
        {"300X200", "300x200", true, false},  {"300x200", "301x200", true, false},
        {"300 x 200", "300x200", true, false}, {"", "301x200", true, true},
        {"", "0x0", false, false},            {"0x0", "0x0", false, false},
        {"   ", "300x200", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuleApplies(c.cell, c.actual, c.isWindow), c.applies) << "'" << c.cell << "' " << c.actual;
    }
}

// A row needs a Close or Hide mode to be looked up at all: Nothing, even padded with spaces, gives
// None. The process and size cells never give a shape.
TEST(LookupShapeOf, WhatTheLookupIsGiven) {
    const struct {
        PopupRuleRow row;
        LookupShape shape;
    } cases[] = {
        {{"标题", "#32770", "", "", "", "关闭"}, LookupShape::ClassAndTitle},
        {{"", "#32770", "", "300x200", "", "关闭"}, LookupShape::ClassOnly},
        {{"标题", "", "", "", "", "隐藏"}, LookupShape::TitleOnly},
        {{"", "", "a.exe", "300x200", "", "关闭"}, LookupShape::None},
        {{"", "", "", "", "", "隐藏"}, LookupShape::None},
        {{"标题", "#32770", "", "", "", " 无动作 "}, LookupShape::None},
        {{" ", "", "", "", "", "关闭"}, LookupShape::TitleOnly},  // titles are taken as written
    };
    for (const auto& c : cases) EXPECT_EQ(LookupShapeOf(c.row), c.shape) << c.row.title << "|" << c.row.className;
}

// In these cases two full lookups are always enough. One full lookup pays off only once the single
// lookups reach the window count (300 versus 299). The last case uses counts whose product is
// beyond int range and still expects true.
TEST(TitleCensusPaysOff, WhenLookupsWouldReadTitlesTwice) {
    const struct {
        int full;
        int single;
        int windows;
        bool pays;
    } cases[] = {
        {0, 0, 300, false}, {1, 0, 300, false}, {2, 0, 300, true},   {1, 299, 300, false},
        {1, 300, 300, true}, {0, 10, 300, false}, {0, 1, 0, true},  {100, 0, 300, true},
        {1000000, 0, 1000000, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleCensusPaysOff(c.full, c.single, c.windows), c.pays) << c.full << " " << c.single << " " << c.windows;
    }
}

}  // namespace
