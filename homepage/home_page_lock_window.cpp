#include "homepage/home_page_lock_window.h"

#include <array>
#include <optional>
#include <string>

#include "homepage/home_pages.h"
#include "windows/form_builder.h"
#include "windows/home_page_lock_window_layout.h"
#include "windows/form_window.h"

namespace {
constexpr char kPageEdit[] = "主页_编辑框";
constexpr char kLockButton[] = "立即锁定_按钮";
constexpr char kCancelButton[] = "取消退出_按钮";
constexpr std::array<const char*, 4> kRadios{"单选框1", "单选框2", "单选框3", "单选框4"};

class HomePageLock final : public FormEvents {
public:
    explicit HomePageLock(HomePageLockHost& host) : host_(host) {}

    void OnOpened(FormWindow& window) override;
    void OnClosing(FormWindow& window) override;
    void OnClicked(FormWindow& window, std::string_view control) override;

private:
    void ChooseRadio(FormWindow& window, int radio) const;
    void Lock(FormWindow& window) const;

    HomePageLockHost& host_;
};

int ChosenRadio(const FormWindow& window) {
    for (size_t i = 0; i < kRadios.size(); ++i) {
        HWND radio = window.Control(kRadios[i]);
        if (::SendMessageA(radio, BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Posted, so that the button that asked for it has finished with its click first.
void Close(const FormWindow& window) { ::PostMessageA(window.Handle(), WM_CLOSE, 0, 0); }

void HomePageLock::OnOpened(FormWindow& window) {
    const std::string lockedPage = host_.BeginLocking();
    window.ApplySkin(host_.SkinFile());
    SetControlText(window.Control(kPageEdit), lockedPage);
    window.FocusControl(window.Control(kLockButton));
}

void HomePageLock::OnClicked(FormWindow& window, std::string_view control) {
    if (control == kLockButton) {
        Lock(window);
    } else if (control == kCancelButton) {
        Close(window);
    } else {
        for (size_t i = 0; i < kRadios.size(); ++i) {
            if (control == kRadios[i]) ChooseRadio(window, static_cast<int>(i) + 1);
        }
    }
}

void HomePageLock::ChooseRadio(FormWindow& window, int radio) const {
    HWND edit = window.Control(kPageEdit);
    const bool ownPage = radio == kOwnPageRadio;
    ::SendMessageA(edit, EM_SETREADONLY, ownPage ? FALSE : TRUE, 0);
    if (ownPage) {
        window.FocusControl(edit);
    } else {
        SetControlText(edit, std::string(kPresetHomePages[static_cast<size_t>(radio - 1)].address));
    }
}

// Nothing reaches a browser here: the monitor writes the page at its next tick.
void HomePageLock::Lock(FormWindow& window) const {
    const std::optional<std::string> page = PageToLock(ChosenRadio(window), ControlText(window.Control(kPageEdit)));
    if (page) host_.LockPage(*page);
    Close(window);
}

void HomePageLock::OnClosing(FormWindow& /*window*/) { host_.EndLocking(); }
}  // namespace

bool RunHomePageLockWindow(HomePageLockHost& host) {
    static const FormKind kKind{kHomePageLockWindowClass, HomePageLockWindowLayout()};
    HomePageLock events(host);
    return FormWindow::Run(kKind, host.Window(), events);
}
