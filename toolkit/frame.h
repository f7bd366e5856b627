#pragma once
// The object behind a framed window (see window_frame.h for what it does). It is found from the
// window through the property "addr_wnd" and deletes itself when the window is destroyed.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/canvas.h"
#include "toolkit/decoded_image.h"
#include "toolkit/window_frame.h"

class Frame {
public:
    // Subclasses the window; nullptr when the frame cannot be made.
    static Frame* Attach(HWND window, std::string_view skinBytes, const FrameOptions& options);
    static Frame* Of(HWND window);

    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    void SetSkin(std::string_view skinBytes, bool redraw);
    // The DPI the frame draws at, its window's; the frame's figures are given for 96 DPI.
    [[nodiscard]] int Dpi() const { return dpi_; }
    [[nodiscard]] DrawnControl* Control(int handle) const;
    [[nodiscard]] TitleButton* TitleButtonOf(unsigned bit) const;
    [[nodiscard]] int AddNavButton(const NavButtonSpec& spec);
    void SetEventCallback(FrameEventCallback callback) { callback_ = std::move(callback); }
    void SetMessageFilter(FrameMessageFilter filter) { filter_ = std::move(filter); }
    // Paints one control again, or everything when `control` is nullptr.
    void Redraw(const DrawnControl* control);
    [[nodiscard]] std::size_t CanvasBytes() const { return composed_.Bytes() + background_.Bytes(); }
    [[nodiscard]] bool Animating() const { return animating_; }

private:
    Frame(HWND window, std::string_view skinBytes, const FrameOptions& options);
    ~Frame() = default;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // The frame's own part of a message; true when the window must not see it.
    bool HandleOwn(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Detach();

    // frame.cpp: size and shape
    void CreateTitleButtons();
    void LayOut();
    void SetRoundRegion();
    void FillMinMaxInfo(MINMAXINFO& info) const;
    // The window moved to a monitor of another scale: everything drawn again at `dpi`, and the
    // window takes the place the system suggests.
    void ChangeDpi(int dpi, const RECT& suggested);
    [[nodiscard]] int Scaled(int value) const { return ScaleToDpi(value, dpi_); }
    [[nodiscard]] bool Zoomed() const { return ::IsZoomed(window_) != FALSE; }
    [[nodiscard]] SIZE WindowSize() const;

    // frame_paint.cpp
    void PaintBackground();
    void DrawSkin(Gdiplus::Graphics& graphics, Gdiplus::Bitmap& skin, SIZE size) const;
    void Compose(const RECT& area);
    void Paint();
    void CopyToDc(HDC dc, const RECT& area) const;

    // frame_mouse.cpp
    [[nodiscard]] DrawnControl* HitTest(POINT point) const;
    void MouseMove(POINT point);
    bool ButtonDown(POINT point, bool doubleClick);
    void ButtonUp(POINT point);
    void MouseLeave();
    void CaptureLost();
    void ShowSystemMenu(const DrawnControl& icon);
    bool PressAccessKey(WPARAM key);
    void Click(DrawnControl& control);
    void RunTitleButton(unsigned bit);
    void SetLook(DrawnControl* control, ControlLook look);
    void AnimationStep();
    void StartAnimation();

    HWND window_;
    WNDPROC previous_ = nullptr;
    std::string skinBytes_;
    FrameOptions options_;
    unsigned titleButtons_;
    std::vector<std::unique_ptr<DrawnControl>> controls_;
    Canvas composed_;    // what the window shows
    Canvas background_;  // the skin and panels alone, to compose controls over again
    COLORREF backgroundColour_ = RGB(255, 255, 255);
    int dpi_ = kBaseDpi;
    SIZE laidOutSize_{};
    bool laidOutZoomed_ = false;
    DrawnControl* hovered_ = nullptr;
    DrawnControl* pressed_ = nullptr;
    bool trackingLeave_ = false;
    bool animating_ = false;
    FrameEventCallback callback_;
    FrameMessageFilter filter_;
    int depth_ = 0;         // messages of this window being handled, nested ones included
    bool detached_ = false;  // the window is gone; delete once the outermost message returns
};
