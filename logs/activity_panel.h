#pragma once
// The home page's activity panel: the actions of the last days in a chart stacked by kind, and the
// newest actions, newest first. A row opens its log at its record; a row of windows that a rule hid
// offers to show them again. Drawn in the home page's colours; every size is in 96-DPI units
// scaled to the display.
#include <windows.h>

#include <memory>
#include <string>

#include "logs/activity_panel_layout.h"
#include "logs/activity_summary.h"

class ActivityPanelHost {
public:
    virtual ~ActivityPanelHost() = default;
    virtual void OpenLogAt(LogKind kind, int record) = 0;
};

inline constexpr char kActivityPanelClass[] = "PelvaneActivityPanel";
inline constexpr char kShowAgainText[] = "显示";
inline constexpr char kNoActivityText[] = "还没有拦截记录";

class ActivityPanel {
public:
    // Reads the ends of the four logs and fills the client area of `place` with the panel; nullptr
    // when the window cannot be made.
    static std::unique_ptr<ActivityPanel> Create(HWND place, ActivityPanelHost& host);
    ~ActivityPanel();
    ActivityPanel(const ActivityPanel&) = delete;
    ActivityPanel& operator=(const ActivityPanel&) = delete;

    // A record just logged, and a log just emptied: shown at the next redraw, a few a second at
    // most.
    void Add(LogKind kind, int record, const std::string& time, const std::string& second, const std::string& third);
    void Clear(LogKind kind);
    [[nodiscard]] HWND Window() const { return window_; }

private:
    explicit ActivityPanel(ActivityPanelHost& host);
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Changed();
    void Paint();
    void PaintChart(HDC dc, int today) const;
    void PaintLegend(HDC dc) const;
    void PaintRows(HDC dc, int today) const;
    [[nodiscard]] PanelBox Box() const;
    void MouseMove(POINT point);
    void Click(POINT point);
    [[nodiscard]] int RowAt(POINT point) const;
    [[nodiscard]] int BarAt(POINT point) const;
    [[nodiscard]] std::string BarTip(int bar) const;

    struct Looks;

    ActivityPanelHost& host_;
    std::unique_ptr<Looks> looks_;
    ActivitySummary summary_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    int hotRow_ = -1;
    int hotBar_ = -1;
    bool tracking_ = false;
    bool redrawDue_ = false;
    ULONGLONG lastPaint_ = 0;
};
