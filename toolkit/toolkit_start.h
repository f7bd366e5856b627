#pragma once
// The drawn-window toolkit's process-wide objects: GDI+, the default font, the title-bar sprite and
// the shared tooltip. Made once before the first window, freed after the last.
#include <windows.h>

#include <string>
#include <vector>

namespace Gdiplus {
class Bitmap;
class Font;
}  // namespace Gdiplus

// The program's icon among its resources; the toolkit's windows show it.
inline constexpr int kProgramIconResource = 129;

// Every toolkit animation steps at this interval.
inline constexpr UINT kAnimationInterval = 80;

// In this order: GDI+, the Windows version, the default font, the title-bar sprite, the tooltip, the
// class of the toolkit's message window ("Ex_DirectUI_MsgBox"). False when GDI+ did not start;
// windows then show without pictures or drawn text.
[[nodiscard]] bool StartToolkit();
void StopToolkit();

// Starts the toolkit for the life of a scope: the program's, or a test's.
class ToolkitSession {
public:
    ToolkitSession() : started_(StartToolkit()) {}
    ~ToolkitSession() { StopToolkit(); }
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;
    [[nodiscard]] bool Started() const { return started_; }

private:
    bool started_;
};

// nullptr before StartToolkit, or when the object could not be made.
[[nodiscard]] Gdiplus::Font* ToolkitFont();
// The default font sized for a window at `dpi`: 12 pixels at 96 DPI, scaled like every figure.
[[nodiscard]] Gdiplus::Font* ToolkitFont(int dpi);
[[nodiscard]] Gdiplus::Bitmap* TitleButtonSprite();
// The toolkit's pictures come at 1x and 2x; a window takes the one nearer its scale, from 150 % on
// the 2x one, and scales it the rest of the way.
struct ScaledPicture {
    Gdiplus::Bitmap* image = nullptr;
    int factor = 1;  // the picture's pixels per 96-DPI pixel
};
[[nodiscard]] int PictureFactorFor(int dpi);
[[nodiscard]] ScaledPicture TitleButtonSprite(int dpi);
[[nodiscard]] DWORD WindowsMajorVersion();
// The family name of the default font, as taken.
[[nodiscard]] std::wstring ToolkitFontFamily();

// The families tried for the default font, best first: the one for this Windows version, then the
// system's own UI font (`systemFace`, empty when it could not be read), then 宋体.
[[nodiscard]] std::vector<std::wstring> DefaultFontCandidates(DWORD windowsMajor, const std::wstring& systemFace);
