#include "windows/form_paint.h"

#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>

#include "toolkit/handles.h"
#include "toolkit/toolkit_start.h"
#include "toolkit/window_dpi.h"
#include "windows/form_builder.h"
#include "windows/form_control_state.h"
#include "windows/list_view.h"

namespace {
constexpr COLORREF kShapeColour = RGB(0xdb, 0xe3, 0xed);

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// Kinds whose text sits straight on the window background.
bool ShowsBackground(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
        return true;
    default:
        return false;
    }
}

LRESULT ColourStatic(HWND control, HDC dc, const ControlState& state) {
    PaintWindowBackground(control, dc);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, state.textColour);
    return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
}

// An image button's picture fills the button; a picture box shows its picture at its own size (scaled
// to the window's DPI) in the middle, as a cursor-sized picture should look.
RECT PictureRect(const ControlState& state, Gdiplus::Bitmap& picture, int factor, int width, int height, int dpi) {
    if (state.kind != ControlKind::PictureBox) return {0, 0, width, height};
    const int pictureWidth = ScaleToDpi(static_cast<int>(picture.GetWidth()) / factor, dpi);
    const int pictureHeight = ScaleToDpi(static_cast<int>(picture.GetHeight()) / factor, dpi);
    const int left = (width - pictureWidth) / 2;
    const int top = (height - pictureHeight) / 2;
    return {left, top, left + pictureWidth, top + pictureHeight};
}

// The nearer of the 1x and 2x pictures for the DPI, and its factor.
Gdiplus::Bitmap* PictureFor(ControlState& state, bool hot, int dpi, int& factor) {
    const bool hover = hot && state.hoverImage;
    factor = 1;
    if (PictureFactorFor(dpi) == 2 && !state.imageName.empty()) {
        if (!state.looked2x) {
            state.image2x = LoadWindowImage(state.imageName + "_2x");
            if (!state.hoverImageName.empty()) state.hoverImage2x = LoadWindowImage(state.hoverImageName + "_2x");
            state.looked2x = true;
        }
        if (const WindowImage& twice = hover ? state.hoverImage2x : state.image2x) {
            factor = 2;
            return twice.get();
        }
    }
    return hover ? state.hoverImage.get() : state.image.get();
}

// Composed off screen, so the background never shows alone between two paints.
void DrawImageButton(const DRAWITEMSTRUCT& item, ControlState& state) {
    const RECT& bounds = item.rcItem;
    const MemoryDcHandle memory(::CreateCompatibleDC(item.hDC));
    const BitmapHandle bitmap(::CreateCompatibleBitmap(item.hDC, Width(bounds), Height(bounds)));
    if (!memory || !bitmap) return;
    const SelectedObject selected(memory.Get(), bitmap.Get());
    PaintWindowBackground(item.hwndItem, memory.Get());
    const bool hot = state.hovering || (item.itemState & ODS_SELECTED) != 0;
    const int dpi = DpiOfWindow(item.hwndItem);
    int factor = 1;
    if (Gdiplus::Bitmap* picture = PictureFor(state, hot, dpi, factor)) {
        DrawWindowImage(memory.Get(), *picture,
                        PictureRect(state, *picture, factor, Width(bounds), Height(bounds), dpi));
    }
    ::BitBlt(item.hDC, bounds.left, bounds.top, Width(bounds), Height(bounds), memory.Get(), 0, 0, SRCCOPY);
}

// A panel shows the window's background inside its frame, under the controls it holds.
void DrawShape(const DRAWITEMSTRUCT& item) {
    PaintWindowBackground(item.hwndItem, item.hDC);
    const BrushHandle brush(::CreateSolidBrush(kShapeColour));
    ::FrameRect(item.hDC, &item.rcItem, brush.Get());
}

bool DrawItem(const DRAWITEMSTRUCT& item) {
    ControlState* state = ControlStateOf(item.hwndItem);
    if (!state) return false;
    switch (state->kind) {
    case ControlKind::ImageButton:
    case ControlKind::PictureBox:
        DrawImageButton(item, *state);
        return true;
    case ControlKind::Shape:
        DrawShape(item);
        return true;
    default:
        return false;
    }
}
}  // namespace

void PaintWindowBackground(HWND control, HDC dc) {
    const HWND root = ::GetAncestor(control, GA_ROOT);
    RECT client{};
    ::GetClientRect(control, &client);
    POINT origin{0, 0};
    ::MapWindowPoints(control, root, &origin, 1);
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    ::OffsetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    if (!::SendMessageA(root, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) {
        const RECT behind{origin.x, origin.y, origin.x + Width(client), origin.y + Height(client)};
        ::FillRect(dc, &behind, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    ::RestoreDC(dc, saved);
}

bool HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        const auto control = reinterpret_cast<HWND>(lParam);
        const ControlState* state = ControlStateOf(control);
        if (!state || !ShowsBackground(state->kind)) return false;
        result = ColourStatic(control, reinterpret_cast<HDC>(wParam), *state);
        return true;
    }
    case WM_CTLCOLORBTN: {
        // An owner-drawn button erases itself with this brush; WM_DRAWITEM then paints it whole.
        const ControlState* state = ControlStateOf(reinterpret_cast<HWND>(lParam));
        if (!state || state->kind != ControlKind::ImageButton) return false;
        result = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
        return true;
    }
    case WM_DRAWITEM:
        if (!DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return false;
        result = TRUE;
        return true;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        // An owner-data list asks its window for the cells it shows.
        if (AnswerListCell(header)) {
            result = 0;
            return true;
        }
        // No list keeps anything per row: a list emptied or destroyed need not report each row,
        // which would be thousands of messages.
        if (header.code != LVN_DELETEALLITEMS) return false;
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}
