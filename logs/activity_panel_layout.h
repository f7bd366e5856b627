#pragma once
// Where the activity panel draws what: every size in one place, in 96-DPI units, scaled to the
// display by the panel (and by the tests that read its pixels).
#include "logs/activity_summary.h"

namespace activity_layout {
// The page keeps a strip of its own background above and left of the panel.
inline constexpr int kCardLeft = 3;
inline constexpr int kCardTop = 10;
inline constexpr int kPad = 8;
inline constexpr int kTitleTop = 15;
inline constexpr int kTitleHeight = 18;
inline constexpr int kChartTop = 38;
inline constexpr int kChartHeight = 58;
inline constexpr int kBarGap = 4;
inline constexpr int kAxisLabelTop = 98;
inline constexpr int kAxisLabelHeight = 14;
inline constexpr int kLegendTop = 115;
inline constexpr int kLegendHeight = 14;
inline constexpr int kLegendSwatch = 8;
inline constexpr int kRowsTop = 134;
inline constexpr int kRowHeight = 22;
inline constexpr int kTimeWidth = 44;
inline constexpr int kIconSize = 14;
inline constexpr int kShowWidth = 30;
inline constexpr int kBottomPad = 4;
inline constexpr int kTextPoints = 9;
inline constexpr int kSmallPoints = 8;
// Rows kept: more than fit at any display scale.
inline constexpr size_t kRowsKept = 24;
// The panel redraws at most this often while records arrive.
inline constexpr unsigned kRedrawGapMs = 250;
}  // namespace activity_layout

// A rectangle in the panel's client pixels.
struct PanelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The panel's client size and the display's scale (dots per inch, 96 unscaled).
struct PanelBox {
    int width = 0;
    int height = 0;
    int dpi = 96;

    [[nodiscard]] constexpr int Scale(int units) const { return (units * dpi + 48) / 96; }

    // Bar `index` counts days back from today, which stands rightmost: its column, from the
    // chart's top to its bottom (the bar fills that column from the bottom up).
    [[nodiscard]] constexpr PanelRect BarColumn(int index) const {
        using namespace activity_layout;
        const int left = Scale(kCardLeft + kPad);
        const int right = width - Scale(kPad);
        const int slot = kActivityDays - 1 - index;
        const int x0 = left + (right - left) * slot / kActivityDays;
        const int x1 = left + (right - left) * (slot + 1) / kActivityDays;
        return {x0 + Scale(kBarGap) / 2, Scale(kChartTop), x1 - (Scale(kBarGap) + 1) / 2,
                Scale(kChartTop + kChartHeight)};
    }
    // How many pixels of the chart's height a day of `total` takes when the busiest day has `most`.
    [[nodiscard]] constexpr int BarHeight(int total, int most) const {
        const int full = Scale(activity_layout::kChartHeight);
        return most <= 0 ? 0 : (total * full + most / 2) / most;
    }
    [[nodiscard]] constexpr int RowsShown() const {
        using namespace activity_layout;
        const int room = height - Scale(kRowsTop) - Scale(kBottomPad);
        return room > 0 ? room / Scale(kRowHeight) : 0;
    }
    [[nodiscard]] constexpr PanelRect Row(int row) const {
        using namespace activity_layout;
        const int top = Scale(kRowsTop) + row * Scale(kRowHeight);
        return {Scale(kCardLeft + 1), top, width - 1, top + Scale(kRowHeight)};
    }
    [[nodiscard]] constexpr PanelRect ShowAgain(int row) const {
        const PanelRect line = Row(row);
        return {width - Scale(activity_layout::kPad + activity_layout::kShowWidth), line.top,
                width - Scale(activity_layout::kPad), line.bottom};
    }
};
