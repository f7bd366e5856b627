/*
 * Dresses the main window in the skinned frame and handles its title buttons and its row of
 * navigation buttons. Attach applies the skin and labels the title buttons. It routes frame events
 * to OnFrameEvent, installs the close filter and creates the navigation buttons from kNavButtons.
 * OnFrameEvent turns a title button into the menu or the skin window, and a navigation click into
 * Navigate. Navigate runs the matching modal window and afterwards puts the main window back on
 * its home page.
 */
#include "app/main_frame.h"

#include "app/editor_hosts.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/skin_files.h"
#include "app/skin_window.h"
#include "toolkit/settings_file.h"
#include "toolkit/window_frame.h"
#include "windows/images/window_images.h"
#include "windows/main_window_layout.h"

namespace {
constexpr unsigned kMainTitleButtons =
    title_bit::kClose | title_bit::kMaximize | title_bit::kMinimize | title_bit::kMenu | title_bit::kSkin;

struct NavButtonRow {
    const char* caption;
    int left;
    const char* picture;
};
// Each button is kNavSize pixels square at kNavTop; for example, the second spans x 90 to 163 and
// y 35 to 108. The order matters, because navButtons_ and the cases of Navigate use these indexes.
constexpr std::array<NavButtonRow, 5> kNavButtons{{
    {"软件首页", 15, "nav_home"},
    {"弹窗管理", 90, "nav_popup"},
    {"进程管理", 165, "nav_process"},
    {"主页锁定", 240, "nav_lock"},
    {"网页管理", 315, "nav_web"},
}};
constexpr int kNavTop = 35;
constexpr int kNavSize = 73;

// Closing the main window keeps the program in the tray when the user chose so.
LRESULT CloseToTray(HWND window, UINT message, WPARAM, LPARAM) {
    // Any other message, or WM_CLOSE with the setting off, is passed on; otherwise the window is
    // minimized and then hidden instead of closing.
    if (message != WM_CLOSE || !IsSettingOn(setting::kGeneral, setting::kCloseToTray)) return kPassMessage;
    ::ShowWindow(window, SW_MINIMIZE);
    ::ShowWindow(window, SW_HIDE);
    return 1;
}

const ControlSpec* PagesOf(const FormTemplate& layout) {
    for (const ControlSpec& control : layout.controls) {
        if (control.name == main_control::kPages) return &control;
    }
    return nullptr;
}
}  // namespace

void MainFrame::Attach() {
    const HWND hwnd = window_.Handle();
    FrameOptions options;
    options.titleButtons = kMainTitleButtons;
    (void)ApplySkinToWindow(hwnd, EnsureSkinFile(), options);
    (void)SetTitleButton(hwnd, title_bit::kMenu, std::string("菜单"));
    (void)SetTitleButton(hwnd, title_bit::kSkin, std::string("换肤"));
    (void)SetTitleButton(hwnd, title_bit::kClose, std::string("关闭"));
    (void)SetTitleButton(hwnd, title_bit::kMinimize, std::string("最小化"));
    (void)SetTitleButton(hwnd, title_bit::kMaximize, true);
    SetFrameEventCallback(hwnd, [this](int control, FrameEvent event) {
        // Only title-button events carry a bit; the others pass 0, which OnFrameEvent treats as a
        // possible navigation click.
        OnFrameEvent(control, event == FrameEvent::TitleButton ? static_cast<int>(TitleButtonBit(window_.Handle(), control))
                                                               : 0);
    });
    SetFrameMessageFilter(hwnd, CloseToTray, true);
    for (size_t i = 0; i < kNavButtons.size(); ++i) {
        NavButtonSpec spec;
        spec.caption = kNavButtons[i].caption;
        spec.rect = {kNavButtons[i].left, kNavTop, kNavButtons[i].left + kNavSize, kNavTop + kNavSize};
        spec.pictureBytes = WindowImageBytes(kNavButtons[i].picture);
        spec.pictureBytes2x = WindowImageBytes(std::string(kNavButtons[i].picture) + "_2x");
        spec.textColour = RGB(255, 255, 255);
        navButtons_[i] = CreateNavButton(hwnd, spec);
    }
    SetNavChecked(hwnd, navButtons_[0], true, true);
}

void MainFrame::OnFrameEvent(int control, int bit) {
    if (bit == static_cast<int>(title_bit::kMenu)) {
        PopUpMenu(window_, "菜单");
        return;
    }
    if (bit == static_cast<int>(title_bit::kSkin)) {
        OpenSkinWindow(window_);
        return;
    }
    if (bit != 0) return;  // the frame itself closes and minimizes
    // The control id is matched against each stored button. Index 0 opens nothing in Navigate,
    // since no case handles it, and only the check marks change.
    for (size_t i = 0; i < navButtons_.size(); ++i) {
        if (navButtons_[i] == control) Navigate(i);
    }
}

// The clicked button alone shows checked while its window is open; once the window has closed the
// user is back on the home page, and its button shows checked again.
void MainFrame::Navigate(size_t button) {
    if (button >= navButtons_.size()) return;
    CheckOnly(button);
    switch (button) {
    case 1:
        (void)RunRuleEditor(window_, LogKind::Popup);
        break;
    case 2:
        (void)RunRuleEditor(window_, LogKind::Process);
        break;
    case 3:
        (void)RunHomePageLock(window_);
        break;
    case 4:
        (void)RunRuleEditor(window_, LogKind::WebPage);
        break;
    default:
        break;
    }
    // The program may have been asked to end while a modal window was open.
    if (!window_.Handle()) return;
    // Switches the tab control back to its first page; this is skipped when the layout has no
    // pages control.
    if (const ControlSpec* pages = PagesOf(MainWindowLayout())) SelectTabPage(window_.Form(), *pages, 0);
    CheckOnly(0);
}

void MainFrame::CheckOnly(size_t button) {
    const HWND hwnd = window_.Handle();
    for (size_t i = 0; i < navButtons_.size(); ++i) SetNavChecked(hwnd, navButtons_[i], i == button, true);
}
