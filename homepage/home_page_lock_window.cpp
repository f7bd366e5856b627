#include "homepage/home_page_lock_window.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/monitor_state_table.h"
#include "app/monitor_switches.h"
#include "app/run_folder.h"
#include "app/skin_files.h"
#include "homepage/home_pages.h"
#include "store/table_store.h"
#include "windows/form_builder.h"
#include "windows/home_page_lock_window_layout.h"
#include "windows/modal_form_window.h"

namespace {
constexpr char kPageEdit[] = "主页_编辑框";
constexpr char kLockButton[] = "立即锁定_按钮";
constexpr char kCancelButton[] = "取消退出_按钮";
constexpr std::array<const char*, 4> kRadios{"单选框1", "单选框2", "单选框3", "单选框4"};
// On the main window.
constexpr char kLockedPageEdit[] = "保护主页_编辑框";
constexpr char kLockedLabel[] = "是否锁定_标签";
constexpr char kHomeSwitch[] = "主页监控状态显示_按钮";

class HomePageLock final : public ModalFormEvents {
public:
    explicit HomePageLock(MainWindow& main) : main_(main), statePath_(RunPath(kMonitorStateFile)) {}

    void OnOpened(ModalFormWindow& window) override;
    void OnClosing(ModalFormWindow& window) override;
    void OnClicked(ModalFormWindow& window, std::string_view control) override;

private:
    void ChooseRadio(ModalFormWindow& window, int radio) const;
    void Lock(ModalFormWindow& window) const;
    void StoreLockedPage(const std::string& page) const;
    void FollowHomeSwitch() const;

    MainWindow& main_;
    std::string statePath_;
};

const char* LockedText(bool locked) { return locked ? "真" : "假"; }

int ChosenRadio(const ModalFormWindow& window) {
    for (size_t i = 0; i < kRadios.size(); ++i) {
        HWND radio = window.Control(kRadios[i]);
        if (::SendMessageA(radio, BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Posted, so that the button that asked for it has finished with its click first.
void Close(const ModalFormWindow& window) { ::PostMessageA(window.Handle(), WM_CLOSE, 0, 0); }

void HomePageLock::OnOpened(ModalFormWindow& window) {
    main_.SetTimerPeriod(MainTimer::HomePage, 0);
    window.ApplySkin(EnsureSkinFile());
    CloseAllTables();
    // Held open while the window shows; the other monitors' logging makes their logs current
    // meanwhile, so every use selects it again.
    if (OpenTable(statePath_, kTablePassword)) {
        SetControlText(window.Control(kPageEdit), ReadText(state_field::kLockedPage));
        SetControlText(main_.Control(kLockedLabel), LockedText(ReadBool(state_field::kPageLocked)));
    }
    window.FocusControl(window.Control(kLockButton));
}

void HomePageLock::OnClicked(ModalFormWindow& window, std::string_view control) {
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

void HomePageLock::ChooseRadio(ModalFormWindow& window, int radio) const {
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
void HomePageLock::Lock(ModalFormWindow& window) const {
    const std::optional<std::string> page = PageToLock(ChosenRadio(window), ControlText(window.Control(kPageEdit)));
    if (page) {
        SetControlText(main_.Control(kLockedPageEdit), *page);
        StoreLockedPage(*page);
    }
    Close(window);
}

// The monitor's switch goes on with the lock; the popup, process and web-page switches stay.
void HomePageLock::StoreLockedPage(const std::string& page) const {
    if (!SelectTable(statePath_)) return;
    std::vector<FieldValue> record(MonitorStateFields().size());
    record[state_field::kHomeOn - 1] = true;
    record[state_field::kLockedPage - 1] = page;
    record[state_field::kPageLocked - 1] = true;
    (void)ModifyRecord(record);
}

void HomePageLock::OnClosing(ModalFormWindow& /*window*/) {
    CloseTable(statePath_);
    FollowHomeSwitch();
    RefreshMonitorStatus(main_);
}

// With a page locked, the monitor runs exactly when "主页状态" is on and its switch shows which.
// Without one it stays stopped, as the opening left it.
void HomePageLock::FollowHomeSwitch() const {
    if (!OpenTable(statePath_, kTablePassword)) return;
    const bool locked = ReadBool(state_field::kPageLocked);
    const bool on = ReadBool(state_field::kHomeOn);
    CloseTable(statePath_);
    SetControlText(main_.Control(kLockedLabel), LockedText(locked));
    if (!locked) return;
    SetImageButtonPictures(main_.Control(kHomeSwitch), on ? "switch_on" : "switch_off",
                           on ? "switch_on_hover" : "switch_off_hover");
    main_.SetTimerPeriod(MainTimer::HomePage, on ? kHomePagePeriod : 0);
}
}  // namespace

bool RunHomePageLockWindow(MainWindow& main) {
    static const ModalFormKind kKind{kHomePageLockWindowClass, HomePageLockWindowLayout()};
    HomePageLock events(main);
    return ModalFormWindow::Run(kKind, main.Handle(), events);
}
