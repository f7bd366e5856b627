/*
 * Holds the toolkit's process-wide state in one function-local Toolkit object, filled by
 * StartToolkit and emptied by StopToolkit. StartToolkit starts GDI+ first and returns false if
 * that fails. Only after that does it read the Windows version, pick the default font, decode the
 * 1x sprite, make the tooltip and register the message window class. Fonts for other DPIs and the
 * 2x sprite are made on first request and cached. StopToolkit frees every font and bitmap before
 * it resets the GDI+ session that made them.
 */
#include "toolkit/toolkit_start.h"

#include <objidl.h>
#include <gdiplus.h>

#include <map>
#include <memory>
#include <optional>

#include "toolkit/decoded_image.h"
#include "toolkit/dpi_scale.h"
#include "toolkit/gdiplus_session.h"
#include "toolkit/images/toolkit_images.h"
#include "toolkit/tooltip.h"

namespace {
constexpr int kFontPixels = 12;
constexpr wchar_t kYaHei[] = L"\u5fae\u8f6f\u96c5\u9ed1";  // 微软雅黑
constexpr wchar_t kSimSun[] = L"\u5b8b\u4f53";              // 宋体

constexpr char kMessageWindowClass[] = "Ex_DirectUI_MsgBox";
constexpr char kMessageWindowProperty[] = "msg_wnd";

// Members are destroyed in reverse order, so at process exit the fonts and sprites go before
// gdiplus.
struct Toolkit {
    std::optional<GdiplusSession> gdiplus;
    DWORD windowsMajor = 0;
    std::unique_ptr<Gdiplus::Font> font;
    std::wstring fontFamily;
    // The default font at other DPIs, made the first time a window there asks for it.
    std::map<int, std::unique_ptr<Gdiplus::Font>> scaledFonts;
    DecodedImage sprite;
    DecodedImage sprite2x;  // decoded when a window at 150 % or more first draws its title buttons
    bool messageClassRegistered = false;
};

Toolkit& State() {
    static Toolkit toolkit;
    return toolkit;
}

// GetVersionEx answers what the manifest claims; the kernel's own answer is the real one.
DWORD ReadWindowsMajorVersion() {
    using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
    // RtlGetVersion is looked up at run time from the already loaded ntdll.
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    const auto rtlGetVersion =
        ntdll ? reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    // Gives 0 when the export is missing or the call fails, and DefaultFontCandidates then puts
    // kSimSun first.
    if (rtlGetVersion && rtlGetVersion(&version) == 0) return version.dwMajorVersion;
    return 0;
}

std::wstring SystemMenuFace() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // An empty name here makes DefaultFontCandidates fall back to kSimSun.
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
    return metrics.lfMenuFont.lfFaceName;
}

// Keeps the first candidate that GDI+ can make as both family and font. If none works, font stays
// null and ToolkitFont returns nullptr.
void CreateDefaultFont(Toolkit& toolkit) {
    for (const std::wstring& family : DefaultFontCandidates(toolkit.windowsMajor, SystemMenuFace())) {
        const Gdiplus::FontFamily candidate(family.c_str());
        // A family that is not installed gives a status other than Ok.
        if (candidate.GetLastStatus() != Gdiplus::Ok) continue;
        auto font = std::make_unique<Gdiplus::Font>(&candidate, static_cast<Gdiplus::REAL>(kFontPixels),
                                                    Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        if (font->GetLastStatus() != Gdiplus::Ok) continue;
        toolkit.font = std::move(font);
        toolkit.fontFamily = family;
        return;
    }
}
// The toolkit's own message window: Escape asks it to close, and its end ends the message loop
// that runs it.
LRESULT CALLBACK MessageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        ::RemovePropA(window, kMessageWindowProperty);
        ::PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        // Escape becomes WM_CLOSE, which DefWindowProc answers by destroying the window and so
        // reaching WM_DESTROY above.
        if (wParam == VK_ESCAPE) {
            ::PostMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterMessageWindowClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = MessageWindowProcedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hIcon = ::LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(kProgramIconResource));
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // A system colour index plus one is the Win32 way to name that colour's brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMessageWindowClass;
    // A failed registration is only recorded, and StopToolkit then leaves the class alone.
    return ::RegisterClassExA(&windowClass) != 0;
}
}  // namespace

std::vector<std::wstring> DefaultFontCandidates(DWORD windowsMajor, const std::wstring& systemFace) {
    // The list has two or three entries and always ends with kSimSun. For example, windowsMajor 10
    // with an empty face gives kYaHei, kSimSun.
    std::vector<std::wstring> candidates{windowsMajor >= 6 ? kYaHei : kSimSun};
    // Tahoma has no Chinese characters.
    candidates.push_back(systemFace.empty() || systemFace == L"Tahoma" ? kSimSun : systemFace);
    if (candidates.back() != kSimSun) candidates.emplace_back(kSimSun);
    return candidates;
}

bool StartToolkit() {
    Toolkit& toolkit = State();
    // On failure the optional is reset, so later checks of toolkit.gdiplus, as in
    // TitleButtonSprite, see no session.
    toolkit.gdiplus.emplace();
    if (!toolkit.gdiplus->Started()) {
        toolkit.gdiplus.reset();
        return false;
    }
    toolkit.windowsMajor = ReadWindowsMajorVersion();
    // Must follow the version read, since the candidate order depends on windowsMajor.
    CreateDefaultFont(toolkit);
    toolkit.sprite = DecodeImage(ToolkitImageBytes("title_buttons"));
    (void)CreateToolkitTooltip();
    toolkit.messageClassRegistered = RegisterMessageWindowClass();
    return true;
}

void StopToolkit() {
    Toolkit& toolkit = State();
    if (toolkit.messageClassRegistered) ::UnregisterClassA(kMessageWindowClass, ::GetModuleHandleA(nullptr));
    toolkit.messageClassRegistered = false;
    DestroyToolkitTooltip();
    toolkit.sprite.reset();
    toolkit.sprite2x.reset();
    toolkit.scaledFonts.clear();
    toolkit.font.reset();
    toolkit.fontFamily.clear();
    toolkit.gdiplus.reset();
}

Gdiplus::Font* ToolkitFont() { return State().font.get(); }

// A dpi of 96, zero or below, or a missing base font all give the base font. Otherwise one font
// per dpi is cached in scaledFonts. If that font cannot be made, its entry is emptied and the base
// font is returned, so the next call tries again.
Gdiplus::Font* ToolkitFont(int dpi) {
    Toolkit& toolkit = State();
    if (!toolkit.font || dpi <= 0 || dpi == kBaseDpi) return toolkit.font.get();
    std::unique_ptr<Gdiplus::Font>& font = toolkit.scaledFonts[dpi];
    if (!font) {
        const Gdiplus::FontFamily family(toolkit.fontFamily.c_str());
        font = std::make_unique<Gdiplus::Font>(&family, static_cast<Gdiplus::REAL>(ScaleToDpi(kFontPixels, dpi)),
                                               Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        if (font->GetLastStatus() != Gdiplus::Ok) font.reset();
    }
    return font ? font.get() : toolkit.font.get();
}
Gdiplus::Bitmap* TitleButtonSprite() { return State().sprite.get(); }

// With the 96-DPI base, 144 (150 %) is the first dpi to get 2; 120 gets 1.
int PictureFactorFor(int dpi) { return dpi >= kBaseDpi * 3 / 2 ? 2 : 1; }

ScaledPicture TitleButtonSprite(int dpi) {
    Toolkit& toolkit = State();
    // The 2x sprite needs GDI+ running and is decoded on first use. If decoding fails, the 1x
    // sprite with factor 1 is returned and decoding is tried again on the next call.
    if (PictureFactorFor(dpi) == 2 && toolkit.gdiplus) {
        if (!toolkit.sprite2x) toolkit.sprite2x = DecodeImage(ToolkitImageBytes("title_buttons_2x"));
        if (toolkit.sprite2x) return {toolkit.sprite2x.get(), 2};
    }
    return {toolkit.sprite.get(), 1};
}
DWORD WindowsMajorVersion() { return State().windowsMajor; }
std::wstring ToolkitFontFamily() { return State().fontFamily; }
