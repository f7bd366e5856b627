/*
 * Runs the settings center, a single modeless form over the main window. It loads the settings
 * file's switches into its boxes and writes them back on OK. OpenSettingsWindow brings an open
 * copy to the front instead of making a second one. The open window's handle lives in a
 * function-local static that OnOpened sets and OnClosing clears. Save first refuses choices that
 * would leave no way back to the window. It then writes each setting, applies the tray, autostart
 * and counter changes at once, and keeps the window open while naming whatever failed.
 */
#include "app/settings_window.h"

#include <string>
#include <vector>

#include "app/hotkey_box.h"
#include "app/hotkey_text.h"
#include "app/main_window.h"
#include "app/modeless_windows.h"
#include "app/monitor_kinds.h"
#include "app/settings.h"
#include "app/skin_files.h"
#include "app/tray_icon.h"
#include "logs/log_tables.h"
#include "toolkit/number_text.h"
#include "toolkit/settings_file.h"
#include "windows/form_builder.h"
#include "windows/form_window.h"
#include "windows/message_texts.h"
#include "windows/settings_window_layout.h"

namespace {
constexpr char kAutostartBox[] = "选择框1";
constexpr char kCloseToTrayBox[] = "选择框5";
constexpr char kNoTrayIconBox[] = "选择框7";
constexpr char kHotkeyOffBox[] = "关闭热键_选择框";
constexpr char kHotkeyBox[] = "编辑框1";
constexpr char kHotkeyName[] = "热键";

constexpr char kNotSavedLead[] = "以下设置未能保存：";
constexpr char kNotSavedAdvice[] = "。\r\n请确认 config\\config.ini 可以写入后再按“确定”。";
constexpr char kBareHotkey[] =
    "热键需要带上 Ctrl、Shift 或 Alt（F1 至 F12 可以单独使用），否则平时打字也会触发它。请在热键框中重新按下热键。";
constexpr char kNoWayBack[] =
    "不显示托盘图标时，只能用热键把软件重新显示出来。\r\n"
    "请设置热键并且不勾选“关闭热键”，或者不勾选“不显示托盘图标”。";

// One handle shared by every SettingsCenter, null while none is open.
HWND& OpenSettingsWindowHandle() {
    static HWND open = nullptr;
    return open;
}

bool IsTicked(const FormWindow& window, const char* box) {
    // A box in any state other than checked reads as unticked.
    return ::SendMessageA(window.Control(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetTicked(const FormWindow& window, const char* box, bool ticked) {
    ::SendMessageA(window.Control(box), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The settings file stores switches as "1" and "0".
const char* SwitchText(bool on) { return on ? "1" : "0"; }

class SettingsCenter final : public FormEvents {
public:
    explicit SettingsCenter(MainWindow& main) : main_(main) {}

    void OnOpened(FormWindow& window) override {
        // Set before loading, so a second open request finds this window at once.
        OpenSettingsWindowHandle() = window.Handle();
        window.ApplySkin(CurrentSkinFile());
        Load(window);
        PlaceOverMain(window.Handle(), main_.Handle());
    }

    void OnClosing(FormWindow& /*window*/) override {
        // Clearing the shared handle lets the next OpenSettingsWindow build a fresh window.
        capture_.Detach();
        OpenSettingsWindowHandle() = nullptr;
    }

    void OnClicked(FormWindow& window, std::string_view control) override {
        if (control == "确定_按钮") {
            // The close is posted, so it happens after this handler returns; a failed save posts
            // nothing and the window stays.
            if (Save(window)) ::PostMessageA(window.Handle(), WM_CLOSE, 0, 0);
        } else if (control == "取消_按钮") {
            ::PostMessageA(window.Handle(), WM_CLOSE, 0, 0);
        }
    }

private:
    void Load(FormWindow& window) {
        SetTicked(window, kAutostartBox,
                  IsSettingOn(setting::kGeneral, setting::kAutostart) && !AutostartDisabledByUser());
        SetTicked(window, kCloseToTrayBox, IsSettingOn(setting::kGeneral, setting::kCloseToTray));
        SetTicked(window, kNoTrayIconBox, IsSettingOn(setting::kGeneral, setting::kNoTrayIcon));
        for (const MonitorKind& kind : MonitorKinds()) {
            // Each kind's box reads its own log's switch key in the recording section.
            SetTicked(window, kind.recordBox, IsSettingOn(setting::kRecording, LogOf(kind.kind).switchKey));
        }
        SetTicked(window, kHotkeyOffBox, IsSettingOn(setting::kHotkey, setting::kHotkeyOff));
        // The stored modifiers and key seed the capture next to the stored display text.
        const HotkeyPair stored{TextToInt(ReadSetting(setting::kHotkey, setting::kHotkeyModifiers)),
                                TextToInt(ReadSetting(setting::kHotkey, setting::kHotkeyKey))};
        // The lambda reaches the main window's hotkey by reference, suspending it while the box
        // has focus and resuming it after.
        AppHotkey& hotkey = main_.Hotkey();
        (void)capture_.Attach(window.Control(kHotkeyBox), ReadSetting(setting::kHotkey, setting::kHotkeyText), stored,
                              [&hotkey](bool focused) { focused ? hotkey.Suspend() : hotkey.Resume(); });
    }

    // A choice that would leave the user worse off is refused before anything is written.
    const char* Refusal(const FormWindow& window) const {
        const std::string hotkey = ControlText(window.Control(kHotkeyBox));
        const HotkeyPair pair = capture_.Pending();
        // A bare key is refused only when the box names a hotkey at all; the no-hotkey text passes
        // this check.
        if (!IsNoHotkeyText(hotkey) && IsBareHotkey(pair.flags, pair.key)) return kBareHotkey;
        const bool noHotkey = IsTicked(window, kHotkeyOffBox) || IsNoHotkeyText(hotkey);
        // For example, no tray icon together with a hotkey that is switched off or empty is
        // refused, because nothing could show the window again.
        if (IsTicked(window, kNoTrayIconBox) && noHotkey) return kNoWayBack;
        return nullptr;
    }

    // Writes every setting in order and applies what takes effect at once; true when all were
    // stored. Whatever was not stored is named to the user and the window stays open.
    bool Save(FormWindow& window) {
        // A refusal writes nothing: the user is told and the window stays open.
        if (const char* refusal = Refusal(window)) {
            Tell(window, refusal);
            return false;
        }
        std::vector<std::string> notSaved;
        // Named as the window names them: by the box's caption.
        const auto check = [&](bool saved, const char* box) {
            if (!saved) notSaved.push_back(ControlText(window.Control(box)));
        };
        // Every write is tried even after an earlier one failed; failures only collect in
        // notSaved.
        check(SaveAutostart(IsTicked(window, kAutostartBox)), kAutostartBox);
        check(WriteSetting(setting::kGeneral, setting::kCloseToTray, SwitchText(IsTicked(window, kCloseToTrayBox))),
              kCloseToTrayBox);
        check(SaveTrayIcon(IsTicked(window, kNoTrayIconBox)), kNoTrayIconBox);
        // In the order of the kinds, as OK has always saved them.
        for (const MonitorKind& kind : MonitorKinds()) {
            // Each kind's box goes through SaveRecordSwitch in table order.
            check(SaveRecordSwitch(kind.kind, IsTicked(window, kind.recordBox)), kind.recordBox);
        }
        // The hotkey has no box caption to borrow, so it is named by kHotkeyName.
        if (!SaveHotkey(window)) notSaved.emplace_back(kHotkeyName);
        check(WriteSetting(setting::kHotkey, setting::kHotkeyOff, SwitchText(IsTicked(window, kHotkeyOffBox))),
              kHotkeyOffBox);
        if (notSaved.empty()) return true;
        // For example, two failures give the lead text, the two captions joined by "、", then the
        // advice.
        Tell(window, NotSavedText(notSaved).c_str());
        return false;
    }

    // The Run value follows only a stored switch, or the next exit would undo it. The choice made
    // here replaces one made in Task Manager.
    static bool SaveAutostart(bool on) {
        // Short-circuits: a failed file write leaves the Run value alone, and a failed Run change
        // leaves Task Manager's mark; either failure counts as not saved.
        return WriteSetting(setting::kGeneral, setting::kAutostart, SwitchText(on)) && ApplyAutostart(on) &&
               ClearAutostartDisabledMark();
    }

    bool SaveTrayIcon(bool hidden) const {
        if (!WriteSetting(setting::kGeneral, setting::kNoTrayIcon, SwitchText(hidden))) return false;
        // The icon changes at once, but only after the switch is stored.
        if (hidden) {
            RemoveTrayIcon(main_.Handle());
        } else {
            SetTrayIcon(main_.Handle());
        }
        return true;
    }

    // A ticked box also zeroes its counter; the label shows the stored count only.
    bool SaveRecordSwitch(LogKind kind, bool off) const {
        const ActivityLog& log = LogOf(kind);
        if (!WriteSetting(setting::kRecording, log.switchKey, SwitchText(off))) return false;
        // Unticking only stores the switch; the counter keeps its value.
        if (!off) return true;
        if (!WriteSetting(setting::kCounts, log.counterKey, "0")) return false;
        // The label shows 0 only after the zero reached the file.
        main_.Count(kind).Show("0");
        return true;
    }

    // An empty box leaves the stored hotkey as it is.
    bool SaveHotkey(const FormWindow& window) const {
        const std::string text = ControlText(window.Control(kHotkeyBox));
        // Empty text counts as saved, so it never appears in the not-saved list.
        if (text.empty()) return true;
        const HotkeyPair pair = capture_.Pending();
        // Three writes in order, stopping at the first failure; writes before it stay stored even
        // when a later one fails.
        return WriteSetting(setting::kHotkey, setting::kHotkeyText, text) &&
               WriteSetting(setting::kHotkey, setting::kHotkeyModifiers, std::to_string(pair.flags)) &&
               WriteSetting(setting::kHotkey, setting::kHotkeyKey, std::to_string(pair.key));
    }

    static std::string NotSavedText(const std::vector<std::string>& names) {
        std::string text = kNotSavedLead;
        for (size_t i = 0; i < names.size(); ++i) {
            // Names after the first are preceded by the separator, so there is none at either end.
            if (i > 0) text += "、";
            text += names[i];
        }
        return text + kNotSavedAdvice;
    }

    static void Tell(const FormWindow& window, const char* text) {
        ::MessageBoxA(window.Handle(), text, kNoticeCaption, kWarningButtons);
    }

    MainWindow& main_;
    HotkeyCapture capture_;
};
}  // namespace

void OpenSettingsWindow(MainWindow& main) {
    // A stale handle that no longer names a window is ignored, and a new window is opened.
    if (const HWND open = OpenSettingsWindowHandle(); open && ::IsWindow(open)) {
        ::SetForegroundWindow(open);
        return;
    }
    // Built on first use and shared by every later open.
    static const FormKind kind{kSettingsWindowClass, SettingsWindowLayout()};
    (void)FormWindow::Open(kind, main.Handle(), std::make_unique<SettingsCenter>(main));
}
