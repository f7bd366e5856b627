/*
 * A modeless chooser showing eight preset skin thumbnails plus a custom-image button; a pick is
 * stored through StoreSkinFile and repainted at once on the main window and the chooser.
 * OpenSkinWindow keeps a single chooser through a function-static handle that SkinChooser sets in
 * OnOpened and clears in OnClosing. The chooser closes itself when it loses activation, except
 * while its own file dialog or message box is up, which ownDialogOpen_ tracks. It opens at a
 * DPI-scaled offset from the main window, kept within that window's work area.
 */
#include "app/skin_window.h"

#include <array>
#include <optional>

#include "app/main_window.h"
#include "app/skin_files.h"
#include "toolkit/decoded_image.h"
#include "toolkit/files.h"
#include "toolkit/gbk_text.h"
#include "toolkit/run_folder.h"
#include "toolkit/window_dpi.h"
#include "toolkit/window_frame.h"
#include "toolkit/window_placement.h"
#include "windows/file_dialog.h"
#include "windows/form_window.h"
#include "windows/message_texts.h"
#include "windows/skin_window_layout.h"

namespace {
constexpr char kSkinWindowClass[] = "PelvaneSkinWindow";
constexpr char kCustomButton[] = "图形按钮1";
constexpr POINT kOffsetFromMain{430, 20};
constexpr SIZE kThumbnail{68, 43};
// The dialog's filter, as the common dialog wants it: pairs of strings ending in an empty one.
constexpr char kImageFilter[] = "(*.png;*.jpg;*.bmp)\0*.png;*.jpg;*.bmp\0";

constexpr char kNotAnImage[] =
    "所选文件不是可以使用的图片（支持 PNG、JPG、BMP，不超过 20 MB，边长不超过 8192 像素），皮肤未更换。";
constexpr char kNotSaved[] = "皮肤设置无法保存到 Skin\\Skin.ini，皮肤未更换。";

struct PresetThumbnail {
    const char* button;
    const char* image;  // relative to the run folder
};
constexpr std::array<PresetThumbnail, 8> kPresets{{
    {"图形按钮2", "\\Skin\\SkinMgr1.png"},
    {"图形按钮3", "\\Skin\\SkinMgr2.png"},
    {"图形按钮4", "\\Skin\\SkinMgr3.png"},
    {"图形按钮5", "\\Skin\\SkinMgr4.png"},
    {"图形按钮6", "\\Skin\\SkinMgr5.png"},
    {"图形按钮7", "\\Skin\\SkinMgr6.png"},
    {"图形按钮8", "\\Skin\\SkinMgr7.png"},
    {"图形按钮9", "\\Skin\\default.png"},
}};

// A function-local static, so the handle is null until the first open; it is set only between
// OnOpened and OnClosing.
HWND& OpenSkinWindowHandle() {
    static HWND open = nullptr;
    return open;
}

// Returns an empty WindowImage when the file is missing, over kMaxImageFileBytes or not decodable,
// so one bad preset does not stop the other buttons from being filled.
WindowImage Thumbnail(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFileUpTo(path, bytes, kMaxImageFileBytes)) return {};
    const DecodedImage image = DecodeImage(bytes);
    return image ? ScaleImage(*image, kThumbnail) : WindowImage{};
}

class SkinChooser final : public FormEvents {
public:
    explicit SkinChooser(MainWindow& main) : main_(main) {}

    void OnOpened(FormWindow& window) override {
        OpenSkinWindowHandle() = window.Handle();
        window.ApplySkin(CurrentSkinFile());
        PlaceBesideMain(window.Handle());
        for (const PresetThumbnail& preset : kPresets) {
            SetImageButtonImage(window.Control(preset.button), Thumbnail(RunPath(preset.image)));
        }
        ownDialogOpen_ = false;
    }

    void OnClosing(FormWindow& /*window*/) override { OpenSkinWindowHandle() = nullptr; }

    void OnClicked(FormWindow& window, std::string_view control) override {
        if (control == kCustomButton) return ChooseCustomSkin(window);
        for (const PresetThumbnail& preset : kPresets) {
            // Every matching preset is applied; the button names are distinct, so at most one
            // matches.
            if (control == preset.button) ApplySkin(window, RunPath(preset.image));
        }
    }

    // A click anywhere else closes the chooser; its own file dialog and message boxes do not.
    void OnDeactivated(FormWindow& window) override {
        // WM_CLOSE is posted, so the close runs after the current deactivation has been handled.
        if (!ownDialogOpen_) ::PostMessageA(window.Handle(), WM_CLOSE, 0, 0);
    }

private:
    void PlaceBesideMain(HWND window) const {
        RECT main{};
        ::GetWindowRect(main_.Handle(), &main);
        // The chooser takes the same z-band as the main window, so a topmost main window does not
        // cover it.
        const bool topmost = (::GetWindowLongPtrA(main_.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        RECT own{};
        ::GetWindowRect(window, &own);
        // The chooser's current size is passed with the scaled offset, so the returned top-left
        // can keep the whole window inside the work area.
        const POINT at = KeepInArea(WorkAreaOf(main_.Handle()),
                                    {main.left + ScaleToDpi(kOffsetFromMain.x, DpiOfWindow(main_.Handle())),
                                     main.top + ScaleToDpi(kOffsetFromMain.y, DpiOfWindow(main_.Handle()))},
                                    {own.right - own.left, own.bottom - own.top});
        ::SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // The new skin shows at once on the main window and here; other windows take it when opened.
    bool ApplySkin(FormWindow& window, const std::string& path) {
        std::string bytes;
        // StoreSkinFile fills bytes with the file it checked, so both windows are repainted from
        // those bytes without reading the file again.
        switch (StoreSkinFile(path, bytes)) {
        case SkinChoice::Stored:
            (void)SetFrameSkin(main_.Handle(), bytes, true);
            (void)SetFrameSkin(window.Handle(), bytes, true);
            return true;
        case SkinChoice::NotAnImage:
            Tell(window, kNotAnImage);
            return false;
        case SkinChoice::NotSaved:
            Tell(window, kNotSaved);
            return false;
        }
        // Reached only for a SkinChoice value the switch does not list.
        return false;
    }

    void ChooseCustomSkin(FormWindow& window) {
        // Set before the dialog appears, because the dialog deactivates the chooser, and
        // OnDeactivated would otherwise post WM_CLOSE.
        ownDialogOpen_ = true;
        const std::optional<std::string> chosen = RunImageDialog(window.Handle());
        if (chosen && ApplySkin(window, *chosen)) {
            // The folder is stored only when the skin was applied. A path with no backslash stores
            // an empty folder, which RunImageDialog replaces with "\Skin" on the next open.
            const size_t slash = FindLastBackslash(*chosen);
            (void)StoreLastSkinFolder(slash == std::string::npos ? std::string() : chosen->substr(0, slash));
        }
        ownDialogOpen_ = false;
    }

    void Tell(FormWindow& window, const char* text) {
        // Restoring the old value, rather than clearing it, keeps the flag set when Tell runs
        // inside ChooseCustomSkin, which clears it only at its own last step.
        const bool wasOpen = ownDialogOpen_;
        ownDialogOpen_ = true;
        ::MessageBoxA(window.Handle(), text, kNoticeCaption, MB_OK | MB_ICONWARNING);
        ownDialogOpen_ = wasOpen;
    }

    static std::optional<std::string> RunImageDialog(HWND owner) {
        std::string folder = LastSkinFolder();
        if (folder.empty()) folder = RunPath("\\Skin");
        return RunFileDialog({owner, false, kImageFilter, nullptr, folder, ""});
    }

    MainWindow& main_;
    bool ownDialogOpen_ = false;
};
}  // namespace

void OpenSkinWindow(MainWindow& main) {
    // IsWindow also rejects a stored handle whose window no longer exists; in that case a new
    // chooser is opened.
    if (const HWND open = OpenSkinWindowHandle(); open && ::IsWindow(open)) {
        ::SetForegroundWindow(open);
        return;
    }
    static const FormKind kind{kSkinWindowClass, SkinWindowLayout(), true};
    (void)FormWindow::Open(kind, main.Handle(), std::make_unique<SkinChooser>(main));
}
