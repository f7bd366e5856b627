/*
 * Lets only one about window be open at a time. The static handle is set when the form opens and
 * cleared when it closes. OpenAboutWindow checks it and brings an existing window forward instead
 * of opening another. The About events skin the window, place it over the main window and focus
 * the "确定_按钮" button.
 */
#include "app/about_window.h"

#include "app/main_window.h"
#include "app/modeless_windows.h"
#include "app/skin_files.h"
#include "windows/about_window_layout.h"
#include "windows/form_window.h"

namespace {
HWND& OpenAboutWindowHandle() {
    static HWND open = nullptr;
    return open;
}

class About final : public FormEvents {
public:
    explicit About(HWND main) : main_(main) {}

    void OnOpened(FormWindow& window) override {
        OpenAboutWindowHandle() = window.Handle();
        window.ApplySkin(CurrentSkinFile());
        PlaceOverMain(window.Handle(), main_);
        window.FocusControl(window.Control("确定_按钮"));
    }

    void OnClosing(FormWindow& /*window*/) override { OpenAboutWindowHandle() = nullptr; }

    void OnClicked(FormWindow& window, std::string_view control) override {
        // The close is posted, so the window closes after this click handler has returned.
        if (control == "确定_按钮") ::PostMessageA(window.Handle(), WM_CLOSE, 0, 0);
    }

private:
    HWND main_;
};
}  // namespace

void OpenAboutWindow(MainWindow& main) {
    if (const HWND open = OpenAboutWindowHandle(); open && ::IsWindow(open)) {
        ::SetForegroundWindow(open);
        return;
    }
    static const FormKind kind{kAboutWindowClass, AboutWindowLayout()};
    (void)FormWindow::Open(kind, main.Handle(), std::make_unique<About>(main.Handle()));
}
