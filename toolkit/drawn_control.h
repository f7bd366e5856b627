#pragma once
// Windowless controls drawn on a framed window's canvas and hit-tested by its frame: the title-bar
// buttons and the main window's navigation buttons.
#include <windows.h>

#include <string>

#include "toolkit/dpi_scale.h"

namespace Gdiplus {
class Graphics;
}

enum class ControlLook { Normal, Hover, Pressed };

class DrawnControl {
public:
    DrawnControl(int handle, const RECT& rect) : handle_(handle), rect_(rect) {}
    virtual ~DrawnControl() = default;
    DrawnControl(const DrawnControl&) = delete;
    DrawnControl& operator=(const DrawnControl&) = delete;

    // What the frame's event callback is given for this control.
    [[nodiscard]] int ControlHandle() const { return handle_; }
    [[nodiscard]] const RECT& Rect() const { return rect_; }
    void Move(const RECT& rect) { rect_ = rect; }
    [[nodiscard]] bool Contains(POINT point) const { return ::PtInRect(&rect_, point) != FALSE; }

    [[nodiscard]] bool Disabled() const { return disabled_; }
    void SetDisabled(bool disabled) { disabled_ = disabled; }
    [[nodiscard]] bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }

    [[nodiscard]] ControlLook Look() const { return look_; }
    // Enters a look; its fade starts again from the look's own level.
    void SetLook(ControlLook look);
    // How far the look has faded in, up to 255.
    [[nodiscard]] int FadeLevel() const { return level_; }
    // True while the pointer is over the control and the look is still fading in.
    [[nodiscard]] bool Fading() const { return look_ != ControlLook::Normal && level_ <= 254; }
    // One animation step.
    void StepFade();

    [[nodiscard]] const std::string& TooltipText() const { return tooltip_; }
    void SetTooltipText(std::string text) { tooltip_ = std::move(text); }
    // The upper-case key that clicks the control with Alt; 0 for none.
    [[nodiscard]] char AccessKey() const { return accessKey_; }
    // nullptr: the window's own cursor.
    [[nodiscard]] HCURSOR Cursor() const { return cursor_; }
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }

    // The DPI of the control's window; the control's own figures are given for 96 DPI and scaled to it.
    [[nodiscard]] int Dpi() const { return dpi_; }
    // A control placed by its own 96-DPI rectangle moves to it scaled.
    virtual void SetDpi(int dpi) { dpi_ = dpi; }
    [[nodiscard]] int Scaled(int value) const { return ScaleToDpi(value, dpi_); }

    // Draws the control at its rectangle; `zoomed` says whether its window is maximized.
    virtual void Paint(Gdiplus::Graphics& graphics, bool zoomed) const = 0;

protected:
    [[nodiscard]] virtual int LevelOf(ControlLook look) const = 0;
    void SetAccessKey(char key) { accessKey_ = key; }

private:
    int handle_;
    RECT rect_;
    bool disabled_ = false;
    bool checked_ = false;
    ControlLook look_ = ControlLook::Normal;
    int level_ = 0;
    std::string tooltip_;
    char accessKey_ = 0;
    HCURSOR cursor_ = nullptr;
    int dpi_ = kBaseDpi;
};
