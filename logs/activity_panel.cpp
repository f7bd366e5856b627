/*
 * Draws the home page's activity card as a child window: a stacked bar chart of the recent days'
 * counts per log kind, a legend, and the newest log rows, with a show-again link on popup rows.
 * Create reads every log into summary_ before the window exists. Afterwards Add and Clear change
 * summary_ and call Changed, which repaints at once or arms a one-shot timer so repaints stay at
 * least kRedrawGapMs apart. Proc binds the window to its panel from WM_NCCREATE to WM_NCDESTROY,
 * and WM_CREATE builds the Looks that every paint uses.
 */
#include "logs/activity_panel.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "logs/hidden_windows.h"
#include "logs/log_time.h"
#include "toolkit/handles.h"
#include "toolkit/run_folder.h"
#include "toolkit/tooltip.h"
#include "windows/form_images.h"

namespace {
using namespace activity_layout;

// Id of the one-shot timer that Changed arms and WM_TIMER kills.
constexpr UINT_PTR kRedrawTimer = 1;
constexpr char kFontFace[] = "微软雅黑";
constexpr char kTitle[] = "拦截动态";
// The note beside the title and the two axis labels. DayName and BarTip name a bar by how many
// days before today it is, index 0 being today.
constexpr char kDaysNote[] = "近14天";
constexpr char kFirstDayLabel[] = "14天前";
constexpr char kTodayLabel[] = "今天";

// The home page's colours: its white panels and their borders, its title, note and count texts.
constexpr COLORREF kCardColour = RGB(0xff, 0xff, 0xff);
constexpr COLORREF kCardBorder = RGB(0xdb, 0xe3, 0xed);
constexpr COLORREF kTitleText = RGB(0x1f, 0x2d, 0x3d);
constexpr COLORREF kNoteText = RGB(0x6b, 0x77, 0x85);
constexpr COLORREF kLinkText = RGB(0x1a, 0x6f, 0xd8);
constexpr COLORREF kHotRow = RGB(0xf0, 0xf5, 0xfb);
constexpr COLORREF kEmptyBar = RGB(0xee, 0xf2, 0xf6);

// How one log kind is shown in the chart, the legend and the rows.
struct KindLook {
    const char* name;
    const char* icon;  // the home page's feature icon
    COLORREF colour;   // that icon's tile colour
};

// Indexed by the LogKind value in LookOf and in the loops over k, so the entries must follow the
// enum's order.
constexpr std::array<KindLook, kActivityKinds> kKinds{{
    {"弹窗", "feature_popup", RGB(0x3a, 0x86, 0xf0)},
    {"进程", "feature_process", RGB(0x7a, 0x5a, 0xf8)},
    {"主页", "feature_home", RGB(0xf0, 0x8c, 0x2e)},
    {"网页", "feature_web", RGB(0x14, 0xa8, 0x9a)},
}};

const KindLook& LookOf(LogKind kind) { return kKinds[static_cast<size_t>(kind)]; }

RECT ToRect(const PanelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Half-open: the right and bottom edges lie outside, so a point where two bars or rows meet
// belongs to only one of them.
bool Contains(const PanelRect& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The local date as a day number, the same numbering that CountsOfDay and ShortTimeText are given.
int TodayNumber() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return DayNumber(now.wYear, now.wMonth, now.wDay);
}

// "12月3日" of the day `index` days before today.
std::string DayName(int index) {
    if (index == 0) return kTodayLabel;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    FILETIME file{};
    ::SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    // The local time is moved back in 100-nanosecond FILETIME ticks, 864,000,000,000 a day, so the
    // system carries the date across month and year ends. For example, index 2 on March 1 of a
    // non-leap year gives 2月27日.
    constexpr ULONGLONG kTicksPerDay = 24ULL * 60 * 60 * 10000000;
    ticks.QuadPart -= static_cast<ULONGLONG>(index) * kTicksPerDay;
    file.dwLowDateTime = ticks.LowPart;
    file.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME day{};
    ::FileTimeToSystemTime(&file, &day);
    char text[32];
    std::snprintf(text, sizeof text, "%d月%d日", day.wMonth, day.wDay);
    return text;
}

// One day's counts summed over all kinds, which is the height of that day's whole bar.
int Total(const DayCounts& counts) {
    int total = 0;
    for (const int count : counts) total += count;
    return total;
}

// The regular, bold and small fonts, made for one dpi and held for the Looks' lifetime.
class PanelFonts {
public:
    explicit PanelFonts(int dpi)
        : text_(Make(kTextPoints, false, dpi)),
          bold_(Make(kTextPoints, true, dpi)),
          small_(Make(kSmallPoints, false, dpi)) {}
    [[nodiscard]] HFONT Text() const { return text_.Get(); }
    [[nodiscard]] HFONT Bold() const { return bold_.Get(); }
    [[nodiscard]] HFONT Small() const { return small_.Get(); }

private:
    // A negative height asks for the character height in pixels, points times dpi over 72: 9
    // points at 96 dpi gives -12, and at 144 dpi gives -18. The GB2312 character set is asked for
    // the Chinese texts.
    static HFONT Make(int points, bool bold, int dpi) {
        return ::CreateFontA(-::MulDiv(points, dpi, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, kFontFace);
    }
    FontHandle text_, bold_, small_;
};

// A brush is made and released for each fill.
void FillBox(HDC dc, const RECT& r, COLORREF colour) {
    const BrushHandle brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &r, brush.Get());
}

// The font is selected only for this call. The text stays on one line, centred vertically in r,
// with & drawn as itself and an ellipsis where it does not fit.
void Text(HDC dc, HFONT font, COLORREF colour, const std::string& text, RECT r, UINT format) {
    const SelectedObject selected(dc, font);
    ::SetTextColor(dc, colour);
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
                format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// No background brush is set, because WM_ERASEBKGND is answered without erasing and Paint covers
// the whole client area.
bool RegisterPanelClass(WNDPROC proc) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kActivityPanelClass;
    // A class that is already registered counts as success, so a second panel can still be
    // created.
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
}  // namespace

// Made once for the display's scale, not at each of the few paints a second a storm brings.
struct ActivityPanel::Looks {
    explicit Looks(int dpi) : fonts(dpi) {
        // A PanelBox with no size is used here only to scale the icon's size to this dpi.
        const int size = PanelBox{0, 0, dpi}.Scale(kIconSize);
        for (size_t k = 0; k < kActivityKinds; ++k) {
            // Scaled once with the picture's own smoothing, so the icon stays sharp at any scale.
            const WindowImage full = LoadWindowImage(kKinds[k].icon);
            // An icon that does not load leaves its slot empty, and PaintRows then draws a tile of
            // the kind's colour in its place.
            if (full) icons[k] = ScaleImage(*full, {size, size});
        }
    }
    PanelFonts fonts;
    std::array<WindowImage, kActivityKinds> icons;
};

ActivityPanel::ActivityPanel(ActivityPanelHost& host) : host_(host), summary_(kRowsKept) {}

// The user data is cleared before DestroyWindow, so messages sent during destruction find no panel
// in Proc and go to DefWindowProc.
ActivityPanel::~ActivityPanel() {
    if (!window_) return;
    RemoveTooltipTool(window_);
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
}

// The logs are read before the window is made, so the first paint already shows them; a failed
// read is ignored. The panel goes in as the create parameter for Proc to pick up, and the window
// fills place's client area. On failure the unique_ptr destroys the panel.
std::unique_ptr<ActivityPanel> ActivityPanel::Create(HWND place, ActivityPanelHost& host) {
    if (!RegisterPanelClass(&ActivityPanel::Proc)) return nullptr;
    std::unique_ptr<ActivityPanel> panel(new ActivityPanel(host));
    const int today = TodayNumber();
    for (const ActivityLog& log : ActivityLogs())
        (void)ReadLogActivity(log.kind, RunPath(log.file), today, panel->summary_);
    RECT client{};
    ::GetClientRect(place, &client);
    if (!::CreateWindowExA(0, kActivityPanelClass, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, place,
                           nullptr, ::GetModuleHandleA(nullptr), panel.get())) {
        return nullptr;
    }
    AddTooltipTool(panel->window_);
    return panel;
}

// The row goes into summary_ whatever Add returns, and a repaint is asked for either way.
void ActivityPanel::Add(LogKind kind, int record, const std::string& time, const std::string& second,
                        const std::string& third) {
    (void)summary_.Add(kind, record, time, second, third);
    Changed();
}

void ActivityPanel::Clear(LogKind kind) {
    summary_.Clear(kind);
    Changed();
}

// A storm of records repaints a few times a second, not once per record; at rest no timer runs.
void ActivityPanel::Changed() {
    // While a timed repaint is due, later changes add nothing more, because that paint shows them
    // all. Without a window, only summary_ changes.
    if (!window_ || redrawDue_) return;
    const ULONGLONG since = ::GetTickCount64() - lastPaint_;
    // If the gap were 200 ms and the last paint 50 ms ago, the timer would be set for 150 ms; at
    // 200 ms or more since the last paint, the panel repaints at once.
    if (since >= kRedrawGapMs) {
        ::InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    redrawDue_ = true;
    ::SetTimer(window_, kRedrawTimer, static_cast<UINT>(kRedrawGapMs - since), nullptr);
}

LRESULT CALLBACK ActivityPanel::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is the first message carrying the create parameter. Messages before it find user
    // data 0 and go to DefWindowProc.
    if (message == WM_NCCREATE) {
        auto* panel = static_cast<ActivityPanel*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        panel->window_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panel));
    }
    auto* panel = reinterpret_cast<ActivityPanel*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!panel) return ::DefWindowProcA(window, message, wParam, lParam);
    // The last message a window gets: the panel forgets its window, so Changed and the destructor
    // no longer touch it.
    if (message == WM_NCDESTROY) {
        panel->window_ = nullptr;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    return panel->HandleMessage(message, wParam, lParam);
}

LRESULT ActivityPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message reaches the tooltip first, so the tooltip sees mouse moves before they are
    // handled here.
    RelayTooltipEvent(window_, message, wParam, lParam);
    switch (message) {
    // Looks is built here, from the dpi of the window's device context, before any WM_PAINT, since
    // Paint dereferences looks_.
    case WM_CREATE: {
        const WindowDc screen(window_);
        dpi_ = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
        looks_ = std::make_unique<Looks>(dpi_);
        return 0;
    }
    // Nonzero reports the background as erased. Paint draws it along with everything else, so no
    // blank frame shows.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    // Killing the timer makes it fire only once, and clearing redrawDue_ lets the next change arm
    // it again.
    case WM_TIMER:
        ::KillTimer(window_, kRedrawTimer);
        redrawDue_ = false;
        ::InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    // Tracking ends with the leave, so the next move arms it again. The point (-1, -1) is in no
    // row or bar, so it clears the hot row and the tooltip.
    case WM_MOUSELEAVE:
        tracking_ = false;
        MouseMove({-1, -1});
        return 0;
    case WM_LBUTTONUP:
        Click({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    // The hand cursor shows only over a row in the client area; everywhere else DefWindowProc sets
    // the class arrow.
    case WM_SETCURSOR: {
        POINT point{};
        ::GetCursorPos(&point);
        ::ScreenToClient(window_, &point);
        if (LOWORD(lParam) == HTCLIENT && RowAt(point) >= 0) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

// The layout follows the current client size and the dpi read at WM_CREATE.
PanelBox ActivityPanel::Box() const {
    RECT client{};
    ::GetClientRect(window_, &client);
    return {client.right, client.bottom, dpi_};
}

// Only rows that both exist and fit in the box can be hit; -1 means none.
int ActivityPanel::RowAt(POINT point) const {
    const PanelBox box = Box();
    const int rows = std::min(box.RowsShown(), static_cast<int>(summary_.Rows().size()));
    for (int row = 0; row < rows; ++row) {
        if (Contains(box.Row(row), point)) return row;
    }
    return -1;
}

// The bar column under the point, as its days-before-today index, or -1 when there is none.
int ActivityPanel::BarAt(POINT point) const {
    const PanelBox box = Box();
    for (int index = 0; index < kActivityDays; ++index) {
        if (Contains(box.BarColumn(index), point)) return index;
    }
    return -1;
}

// "12月3日：共 5 次（弹窗 3、进程 2）"
std::string ActivityPanel::BarTip(int bar) const {
    // Kinds with no actions that day are left out of the parts, and the rest are joined with 、.
    const DayCounts counts = summary_.CountsOfDay(TodayNumber(), bar);
    std::string tip = DayName(bar) + "：共 " + std::to_string(Total(counts)) + " 次";
    std::string parts;
    for (size_t k = 0; k < kActivityKinds; ++k) {
        if (counts[k] == 0) continue;
        if (!parts.empty()) parts += "、";
        parts += std::string(kKinds[k].name) + " " + std::to_string(counts[k]);
    }
    // A day with no actions gets no parentheses, for example "今天：共 0 次".
    return parts.empty() ? tip : tip + "（" + parts + "）";
}

void ActivityPanel::MouseMove(POINT point) {
    // An x below 0 comes from the leave message and must not arm tracking again.
    if (!tracking_ && point.x >= 0) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
        tracking_ = ::TrackMouseEvent(&track) != FALSE;
    }
    const int row = RowAt(point);
    const int bar = BarAt(point);
    // The tooltip text is set only when the bar under the mouse changes, and the panel repaints
    // only when the hot row changes.
    if (bar != hotBar_) {
        hotBar_ = bar;
        SetTooltipText(window_, bar >= 0 ? BarTip(bar) : std::string());
    }
    if (row != hotRow_) {
        hotRow_ = row;
        ::InvalidateRect(window_, nullptr, FALSE);
    }
}

void ActivityPanel::Click(POINT point) {
    const int row = RowAt(point);
    if (row < 0) return;
    const ActivityRow picked = summary_.Rows()[static_cast<size_t>(row)];
    // A popup row clicked inside its show-again area, while its windows can still be shown, has
    // them shown and the panel repainted. Any other click on a row opens that row's log at its
    // record.
    if (picked.kind == LogKind::Popup && Contains(Box().ShowAgain(row), point) && CanShowHiddenWindows(picked.record)) {
        (void)ShowHiddenWindows(picked.record);
        ::InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    host_.OpenLogAt(picked.kind, picked.record);
}

// Drawn into a memory bitmap and copied to the screen with one BitBlt. The bitmap is at least 1 by
// 1 even for a zero-sized window. If either object fails, nothing is drawn, but EndPaint still
// ends the paint.
void ActivityPanel::Paint() {
    PAINTSTRUCT paint{};
    const HDC screen = ::BeginPaint(window_, &paint);
    const PanelBox box = Box();
    const MemoryDcHandle memory(::CreateCompatibleDC(screen));
    const BitmapHandle bitmap(::CreateCompatibleBitmap(screen, std::max(box.width, 1), std::max(box.height, 1)));
    if (memory && bitmap) {
        const SelectedObject selected(memory.Get(), bitmap.Get());
        const HDC dc = memory.Get();
        ::SetBkMode(dc, TRANSPARENT);
        // The strips outside the card belong to the page: its white, as the bars over them paint.
        FillBox(dc, {0, 0, box.width, box.height}, kCardColour);
        const BrushHandle border(::CreateSolidBrush(kCardBorder));
        // The border starts at the scaled card offsets and runs to the window's right and bottom
        // edges, one pixel wide.
        const RECT card{box.Scale(kCardLeft), box.Scale(kCardTop), box.width, box.height};
        ::FrameRect(dc, &card, border.Get());
        const PanelFonts& fonts = looks_->fonts;
        const int left = box.Scale(kCardLeft + kPad);
        const int right = box.width - box.Scale(kPad);
        const int titleBottom = box.Scale(kTitleTop + kTitleHeight);
        Text(dc, fonts.Bold(), kTitleText, kTitle, {left, box.Scale(kTitleTop), right, titleBottom}, DT_LEFT);
        Text(dc, fonts.Small(), kNoteText, kDaysNote, {left, box.Scale(kTitleTop), right, titleBottom}, DT_RIGHT);
        // Today is read once, so the chart and the rows agree on the date even across midnight.
        const int today = TodayNumber();
        PaintChart(dc, today);
        PaintLegend(dc);
        PaintRows(dc, today);
        ::BitBlt(screen, 0, 0, box.width, box.height, dc, 0, 0, SRCCOPY);
    }
    ::EndPaint(window_, &paint);
    // Stamped after every paint, whether timed or not, so Changed can measure its gap.
    lastPaint_ = ::GetTickCount64();
}

void ActivityPanel::PaintChart(HDC dc, int today) const {
    const PanelBox box = Box();
    // The largest day total sets the scale, so the busiest day's bar takes the full height.
    int most = 0;
    for (int index = 0; index < kActivityDays; ++index)
        most = std::max(most, Total(summary_.CountsOfDay(today, index)));
    for (int index = 0; index < kActivityDays; ++index) {
        const PanelRect column = box.BarColumn(index);
        const DayCounts counts = summary_.CountsOfDay(today, index);
        // An empty day shows as a thin base line, so the 14 days can be told apart.
        FillBox(dc, {column.left, column.bottom - 1, column.right, column.bottom}, kEmptyBar);
        int below = 0;
        for (size_t k = 0; k < kActivityKinds; ++k) {
            if (counts[k] == 0) continue;
            // Stacked from cumulative heights, so the parts add up to the day's bar exactly.
            const int bottom = column.bottom - box.BarHeight(below, most);
            below += counts[k];
            const int top = column.bottom - box.BarHeight(below, most);
            FillBox(dc, {column.left, top, column.right, bottom}, kKinds[k].colour);
        }
    }
    const PanelFonts& fonts = looks_->fonts;
    const RECT labels{box.Scale(kCardLeft + kPad), box.Scale(kAxisLabelTop), box.width - box.Scale(kPad),
                      box.Scale(kAxisLabelTop + kAxisLabelHeight)};
    Text(dc, fonts.Small(), kNoteText, kFirstDayLabel, labels, DT_LEFT);
    Text(dc, fonts.Small(), kNoteText, kTodayLabel, labels, DT_RIGHT);
}

void ActivityPanel::PaintLegend(HDC dc) const {
    const PanelBox box = Box();
    const PanelFonts& fonts = looks_->fonts;
    const int left = box.Scale(kCardLeft + kPad);
    // The width between the pads is split into equal steps, one per kind. Each swatch sits at its
    // step's left, centred in the legend's height, with its name 3 scaled pixels after it.
    const int step = (box.width - box.Scale(kPad) - left) / static_cast<int>(kActivityKinds);
    const int top = box.Scale(kLegendTop);
    const int swatch = box.Scale(kLegendSwatch);
    const int middle = top + box.Scale(kLegendHeight) / 2;
    for (size_t k = 0; k < kActivityKinds; ++k) {
        const int x = left + step * static_cast<int>(k);
        FillBox(dc, {x, middle - swatch / 2, x + swatch, middle - swatch / 2 + swatch}, kKinds[k].colour);
        Text(dc, fonts.Small(), kNoteText, kKinds[k].name,
             {x + swatch + box.Scale(3), top, x + step, top + box.Scale(kLegendHeight)}, DT_LEFT);
    }
}

void ActivityPanel::PaintRows(HDC dc, int today) const {
    const PanelBox box = Box();
    const PanelFonts& fonts = looks_->fonts;
    const auto& rows = summary_.Rows();
    // With no rows, a centred note fills the rows area instead.
    if (rows.empty()) {
        const RECT all{box.Scale(kCardLeft), box.Scale(kRowsTop), box.width, box.height - box.Scale(kBottomPad)};
        Text(dc, fonts.Text(), kNoteText, kNoActivityText, all, DT_CENTER);
        return;
    }
    // Only as many rows as both exist and fit are drawn.
    const int shown = std::min(box.RowsShown(), static_cast<int>(rows.size()));
    const int left = box.Scale(kCardLeft + kPad);
    for (int i = 0; i < shown; ++i) {
        const ActivityRow& row = rows[static_cast<size_t>(i)];
        const PanelRect line = box.Row(i);
        if (i == hotRow_) FillBox(dc, ToRect(line), kHotRow);
        // Each row is a time column, the kind's icon, the row's text, and on showable popup rows
        // the show-again link at the right.
        const int timeRight = left + box.Scale(kTimeWidth);
        Text(dc, fonts.Small(), kNoteText, ShortTimeText(row.time, today), {left, line.top, timeRight, line.bottom},
             DT_LEFT);
        const int icon = box.Scale(kIconSize);
        const int iconTop = line.top + (line.bottom - line.top - icon) / 2;
        const WindowImage& image = looks_->icons[static_cast<size_t>(row.kind)];
        if (image) {
            DrawWindowImage(dc, *image, {timeRight, iconTop, timeRight + icon, iconTop + icon});
        } else {
            FillBox(dc, {timeRight, iconTop, timeRight + icon, iconTop + icon}, LookOf(row.kind).colour);
        }
        // A popup row whose windows can still be shown ends its text at the link's left edge;
        // other rows run to the right pad.
        const bool showable = row.kind == LogKind::Popup && CanShowHiddenWindows(row.record);
        const PanelRect show = box.ShowAgain(i);
        const int whatRight = showable ? show.left : box.width - box.Scale(kPad);
        Text(dc, fonts.Text(), kTitleText, row.what,
             {timeRight + icon + box.Scale(5), line.top, whatRight, line.bottom}, DT_LEFT);
        if (showable) Text(dc, fonts.Text(), kLinkText, kShowAgainText, ToRect(show), DT_RIGHT);
    }
}
