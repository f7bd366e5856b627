// The settings center and the about window, opened from the menus and used with the real mouse and
// keyboard, their effects read from the settings file, the registry and the main window.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/about_window.h"
#include "app/settings_template.h"
#include "app/settings_window.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/immutable_folder.h"
#include "tests/helpers/wait_until.h"
#include "windows/about_window_layout.h"
#include "windows/form_builder.h"
#include "windows/main_window_layout.h"
#include "windows/message_texts.h"
#include "windows/settings_window_layout.h"

namespace {
// Per-user Run key; the program's entry is the value "Pelvane", read by RunValue and removed by
// DeleteRunValue and in every TearDown.
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// One INI entry that PrepareSettings writes over the template before the first start.
struct Setting {
    const char* section;
    const char* key;
    const char* value;
};

// A key going down (true) or up.
using KeyEvent = std::pair<WORD, bool>;

// All events go into one SendInput call so no other input is placed between them; the assertion
// fails when fewer events were inserted than given. Only virtual keys are set, no scan codes.
void SendKeys(std::initializer_list<KeyEvent> events) {
    std::vector<INPUT> inputs;
    for (const auto& [key, down] : events) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

void PressKey(WORD key) { SendKeys({{key, true}, {key, false}}); }

// The point goes with the buttons, so a late move of the pointer cannot put the click elsewhere.
void ClickAt(POINT screen) {
    INPUT clicks[2] = {};
    for (INPUT& click : clicks) {
        click.type = INPUT_MOUSE;
        // Absolute mouse coordinates run from 0 to 65535 across the screen: on a 1024-pixel-wide
        // screen x = 512 becomes MulDiv(512, 65535, 1023) = 32800, and x = 1023 becomes 65535.
        click.mi.dx = ::MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
        click.mi.dy = ::MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    ::SendInput(2, clicks, sizeof(INPUT));
}

// Clicks the centre of the control's screen rectangle, e.g. left 100 and right 200 give x = 150;
// the control must be on screen and uncovered for the click to reach it.
void Click(HWND control) {
    RECT bounds{};
    ::GetWindowRect(control, &bounds);
    ClickAt({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
}

// An indeterminate box counts as not ticked.
bool IsTicked(HWND box) { return ::SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool IsTopmost(HWND window) { return (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

std::string RunValue() {
    char value[MAX_PATH * 2] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, kRunKey, "Pelvane", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return "<none>";
    }
    return value;
}

// A missing key or value is ignored, so this can run before a test and in every TearDown.
void DeleteRunValue() {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    ::RegDeleteValueA(key, "Pelvane");
    ::RegCloseKey(key);
}

// The number of visible top-level windows of this class in the process.
int WindowsOfClass(DWORD processId, const char* className) {
    // The lambda captures nothing, so it converts to the function pointer EnumWindows needs; the
    // search state travels through the LPARAM instead.
    struct Search {
        DWORD processId;
        const char* className;
        int count;
    } search{processId, className, 0};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            // Class names of 64 characters or more come back cut and never match.
            char name[64] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (owner == s.processId && ::IsWindowVisible(window) && std::string(name) == s.className) ++s.count;
            // Returning TRUE every time lets every top-level window be counted.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.count;
}

// The command id the main window gives an item of its menu "菜单": the builder numbers the
// layout's menu items in order, so a copy built here numbers them alike.
UINT MainMenuItemId(const char* caption) {
    // A hidden popup of this process serves only as the window the builder needs to number the
    // menu items.
    const WindowHandle window(
        ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    BuiltForm form;
    // 0 stands for failure, which ChooseFromMainMenu rejects.
    if (!window || !BuildForm(window.Get(), MainWindowLayout(), form)) return 0;
    return form.MenuItemId("菜单", caption);
}

// "#32768" is the system's menu window class; only the first one found is checked, whatever
// process owns it.
bool MenuShown() {
    HWND menu = ::FindWindowA("#32768", nullptr);
    return menu && ::IsWindowVisible(menu);
}

// The settings file of a run folder prepared before the first start: the template with changes.
void PrepareSettings(const TempFolder& run, std::initializer_list<Setting> changes) {
    // CreateDirectoryA fails when config exists already, so this must run before the program first
    // starts in this folder.
    ASSERT_TRUE(::CreateDirectoryA((run / "config").c_str(), nullptr));
    const std::string path = run / "config\\config.ini";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The template is written as raw bytes in binary mode, so no line endings are changed.
    const std::string_view text = SettingsTemplate();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    // Each change goes through the profile API, which adds the section or key when the template
    // lacks it.
    for (const Setting& change : changes) {
        ASSERT_TRUE(::WritePrivateProfileStringA(change.section, change.key, change.value, path.c_str()));
    }
}

// Opens an existing file for writing with read and write sharing, so another program holding it
// open does not make this fail; the handle is closed at once.
bool CanOpenForWriting(const std::string& path) {
    const FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

// Makes a file immutable on the Linux side: Wine runs as root, for whom a read-only mode does not
// stop a write. Lifted again when this goes out of scope.
class ImmutableFile {
public:
    explicit ImmutableFile(const std::string& path) : path_(path) {
        // Set is true only when the mark was applied and opening for writing started to fail
        // within 5 seconds.
        set_ = MarkImmutable(path_, true) && WaitUntil([&] { return !CanOpenForWriting(path_); }, 5000);
    }
    ~ImmutableFile() {
        // Waits until the file opens for writing again, so the steps after this scope can change
        // it.
        if (MarkImmutable(path_, false)) (void)WaitUntil([&] { return CanOpenForWriting(path_); }, 5000);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    [[nodiscard]] bool Set() const { return set_; }

private:
    std::string path_;
    bool set_ = false;
};

// A window of this process that counts the hotkey presses it is given.
class HotkeyListener {
public:
    // Every listener registers the same class; a repeated registration fails, and window creation
    // then uses the class already registered.
    HotkeyListener() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Proc;
        windowClass.lpszClassName = "SettingsCenterTestHotkeys";
        ::RegisterClassA(&windowClass);
        // A message-only window is never shown but still receives WM_HOTKEY; its user data, set to
        // 0 next, counts the presses.
        window_.Reset(::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        nullptr, nullptr));
        ::SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, 0);
    }
    ~HotkeyListener() {
        // Only a successful registration is undone.
        if (registered_) ::UnregisterHotKey(window_.Get(), 1);
    }
    HotkeyListener(const HotkeyListener&) = delete;
    HotkeyListener& operator=(const HotkeyListener&) = delete;

    // Uses hotkey id 1; registration fails while any other window holds the same combination,
    // which the tests use to tell whether Pelvane holds it.
    [[nodiscard]] bool Register(UINT modifiers, UINT key) {
        registered_ = window_ && ::RegisterHotKey(window_.Get(), 1, modifiers, key);
        return registered_;
    }
    // The count grows only when the window's messages are dispatched on the thread that made it.
    [[nodiscard]] LONG_PTR Received() const { return ::GetWindowLongPtrA(window_.Get(), GWLP_USERDATA); }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Each WM_HOTKEY adds one to the count in the window's user data.
        if (message == WM_HOTKEY) ::SetWindowLongPtrA(window, GWLP_USERDATA, ::GetWindowLongPtrA(window, GWLP_USERDATA) + 1);
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    WindowHandle window_;
    bool registered_ = false;
};

class SettingsCenterTest : public ::testing::Test {
protected:
    // Runs after every test, pass or fail, so no Run value reaches the next test.
    void TearDown() override { DeleteRunValue(); }

    // Starts the program, the settings file prepared first when `changes` are given.
    void Start(std::initializer_list<Setting> changes = {}) {
        // PrepareSettings creates the config folder, so it runs only when changes are given; a
        // restart with no changes keeps the file already there.
        if (changes.size() > 0) {
            ASSERT_NO_FATAL_FAILURE(PrepareSettings(run_, changes));
        }
        ASSERT_TRUE(pelvane_.Start(run_.Path()));
        main_ = pelvane_.WaitForStartUp();
        ASSERT_NE(main_, nullptr);
        // WaitForStartUp accepts a hidden main window, so this also waits until it is shown.
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) != FALSE; }, 5000));
    }

    // Chooses an item of the title bar's menu "菜单" as the menu reports the choice. (Popping the
    // menu up by a click raced with the activation of the main window under Xvfb.)
    void ChooseFromMainMenu(const char* caption) {
        const UINT id = MainMenuItemId(caption);
        ASSERT_NE(id, 0u) << caption;
        ::PostMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    HWND OpenSettings() {
        ChooseFromMainMenu("设置中心");
        HWND window = nullptr;
        // Polls for a visible settings window of this copy; on timeout the test fails and null is
        // returned.
        EXPECT_TRUE(WaitUntil([&] { return (window = pelvane_.VisibleWindow(kSettingsWindowClass)) != nullptr; }, 5000));
        return window;
    }

    HWND Control(HWND window, const char* name) const { return ControlAt(window, SettingsWindowLayout(), name); }

    // Clicks 确定 and waits for the window to go.
    void PressOkAndWaitForClose(HWND window) {
        Click(Control(window, "确定_按钮"));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }, 5000)) << "OK closes the window";
    }

    // Clicks 确定 and expects a message; returns its text after closing it. The window stays.
    std::string PressOkAndReadRefusal(HWND window) {
        Click(Control(window, "确定_按钮"));
        // The box must carry the notice caption; its text is read before OK closes it, and the
        // settings window must still be visible after.
        HWND box = pelvane_.WaitForMessageBox();
        EXPECT_NE(box, nullptr);
        if (!box) return {};
        EXPECT_EQ(WindowText(box), kNoticeCaption);
        const std::string text = MessageBoxText(box);
        PressButton(box, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return pelvane_.MessageBoxWindow() == nullptr; }, 5000));
        EXPECT_TRUE(::IsWindowVisible(window)) << "the window stays open";
        return text;
    }

    // Clicks into the hotkey box, as a user does before pressing the keys.
    HWND FocusHotkeyBox(HWND window) {
        HWND box = Control(window, "编辑框1");
        Click(box);
        EXPECT_TRUE(WaitUntil([&] {
            // cbSize must be set before the call; the focus is read from the thread of the
            // settings window, which lives in another process.
            GUITHREADINFO gui{sizeof gui};
            return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &gui) && gui.hwndFocus == box;
        }, 5000));
        return box;
    }

    // The default "<missing>" tells an absent key from an empty one; values longer than 255
    // characters are cut.
    std::string Ini(const char* section, const char* key) const {
        char value[256] = {};
        ::GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, ConfigPath().c_str());
        return value;
    }

    std::string ConfigPath() const { return run_ / "config\\config.ini"; }

    // Members are destroyed in reverse order, so pelvane_ ends the process while run_ still
    // exists.
    TempFolder run_;
    PelvaneProcess pelvane_;
    HWND main_ = nullptr;
};

// One capture case: the box text after each key goes down, and the flag and key values stored
// after OK.
struct CaptureCase {
    const char* name;
    std::vector<WORD> keys;           // pressed in this order, released in the reverse one
    std::vector<const char*> shown;   // the box after each key went down
    const char* flags;
    const char* key;
};

// The stored key is the virtual-key code, e.g. VK_F3 is 114, 'A' 65 and VK_F5 116; the flag is 1
// for Ctrl, 6 for Shift with Alt and 0 with no modifier.
const CaptureCase kCaptures[] = {
    {"CtrlThenF3", {VK_CONTROL, VK_F3}, {"Ctrl + ", "Ctrl + F3"}, "1", "114"},
    {"ShiftAltA", {VK_SHIFT, VK_MENU, 'A'}, {"Shift + ", "Shift + Alt + ", "Shift + Alt + A"}, "6", "65"},
    {"F5Alone", {VK_F5}, {"F5"}, "0", "116"},
};

class HotkeyCaptureTest : public SettingsCenterTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(HotkeyCaptureTest, KeysPressedInTheBoxShowTheHotkeyKeepItAfterReleaseAndOkStoresIt) {
    const CaptureCase& c = GetParam();
    // A stored hotkey of Alt + X (flag 4, key 88, the code of 'X') that no case produces, so each
    // case's stored values must come from the capture.
    Start({{"软件热键", "热键字符", "Alt + X"}, {"软件热键", "功能键", "4"}, {"软件热键", "主热键", "88"}});
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    HWND box = FocusHotkeyBox(window);
    EXPECT_EQ(WindowText(box), "Alt + X") << "the stored hotkey";
    // Each key down is checked on its own, so the intermediate text ending in " + " is seen.
    for (size_t i = 0; i < c.keys.size(); ++i) {
        SendKeys({{c.keys[i], true}});
        EXPECT_TRUE(WaitUntil([&] { return WindowText(box) == c.shown[i]; }, 5000))
            << "after key " << i << ": " << WindowText(box);
    }
    for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) SendKeys({{*key, false}});
    // The click comes after the releases in the input, so OK sees the box as they left it.
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("软件热键", "热键字符"), c.shown.back());
    EXPECT_EQ(Ini("软件热键", "功能键"), c.flags);
    EXPECT_EQ(Ini("软件热键", "主热键"), c.key);
    // Capturing a hotkey leaves the hotkey switched on.
    EXPECT_EQ(Ini("软件热键", "是否关闭"), "0");
    EXPECT_TRUE(::IsWindowVisible(main_)) << "no key reached a menu or closed anything";
}

// The case name becomes the suffix of the test's name.
std::string CaptureName(const ::testing::TestParamInfo<CaptureCase>& capture) { return capture.param.name; }

INSTANTIATE_TEST_SUITE_P(Keys, HotkeyCaptureTest, ::testing::ValuesIn(kCaptures), CaptureName);

TEST_F(SettingsCenterTest, CtrlAloneReleasedShowsNoHotkeyAndALetterAloneIsRefused) {
    Start();
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // The file's bytes before any change, to show that a refused OK writes nothing.
    const std::string before = ReadFileBytes(ConfigPath());
    HWND box = FocusHotkeyBox(window);
    // The hotkey the program starts with when no settings were prepared.
    EXPECT_EQ(WindowText(box), "Ctrl + F3");
    SendKeys({{VK_CONTROL, true}});
    EXPECT_TRUE(WaitUntil([&] { return WindowText(box) == "Ctrl + "; }, 5000));
    SendKeys({{VK_CONTROL, false}});
    // A modifier released with no other key leaves no hotkey, shown as "无".
    EXPECT_TRUE(WaitUntil([&] { return WindowText(box) == "无"; }, 5000)) << WindowText(box);

    SendKeys({{'A', true}});
    EXPECT_TRUE(WaitUntil([&] { return WindowText(box) == "A"; }, 5000)) << "typed letters never land in the box";
    SendKeys({{'A', false}});
    // A letter with none of Ctrl, Shift or Alt is refused on OK, and the box keeps showing it.
    const std::string refusal = PressOkAndReadRefusal(window);
    EXPECT_NE(refusal.find("Ctrl、Shift 或 Alt"), std::string::npos) << refusal;
    EXPECT_EQ(WindowText(box), "A");
    EXPECT_EQ(ReadFileBytes(ConfigPath()), before) << "nothing is written";

    // With "无" there is no hotkey to refuse.
    (void)FocusHotkeyBox(window);
    // Shift pressed and released alone also leaves "无", which OK accepts.
    SendKeys({{VK_SHIFT, true}, {VK_SHIFT, false}});
    EXPECT_TRUE(WaitUntil([&] { return WindowText(box) == "无"; }, 5000));
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("软件热键", "热键字符"), "无");
}

// The keys of the program's own hotkey, pressed for real, reach the box while it has the focus; the
// hotkey works again once the focus has left the box, and after OK.
TEST_F(SettingsCenterTest, TheProgramsOwnHotkeyIsCapturedInTheBoxAndWorksAgainOnceTheBoxLosesTheFocus) {
    Start();
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    HWND box = FocusHotkeyBox(window);
    // The box may report the focus a moment before it has been told of it.
    ASSERT_TRUE(WaitUntil([&] { return HotkeyListener().Register(MOD_CONTROL, VK_F3); }, 5000))
        << "let go while the box has the focus";
    // Each temporary listener unregisters as soon as it is destroyed, so the registration that
    // just succeeded proves Ctrl + F3 is free for the box to capture.
    SendKeys({{VK_CONTROL, true}, {VK_F3, true}});
    EXPECT_TRUE(WaitUntil([&] { return WindowText(box) == "Ctrl + F3"; }, 5000)) << WindowText(box);
    SendKeys({{VK_F3, false}, {VK_CONTROL, false}});
    EXPECT_TRUE(WaitUntil([&] { return WindowText(box) == "Ctrl + F3"; }, 5000)) << WindowText(box);
    // Ctrl + F3 toggles the main window, so its staying visible shows the press went to the box.
    EXPECT_TRUE(::IsWindowVisible(main_)) << "the keys did not reach the hotkey";
    EXPECT_TRUE(::IsWindowVisible(window));

    // A click on a box takes the focus; a second one leaves it as it was.
    HWND closeToTray = Control(window, "选择框5");
    // Clicking the box twice moves the focus out of the hotkey box and leaves the box's setting as
    // it was.
    const bool ticked = IsTicked(closeToTray);
    Click(closeToTray);
    EXPECT_TRUE(WaitUntil([&] { return IsTicked(closeToTray) != ticked; }, 5000));
    Click(closeToTray);
    EXPECT_TRUE(WaitUntil([&] { return IsTicked(closeToTray) == ticked; }, 5000));
    // Registration failing means Pelvane holds Ctrl + F3 again.
    EXPECT_TRUE(WaitUntil([&] { return !HotkeyListener().Register(MOD_CONTROL, VK_F3); }, 5000))
        << "taken back once the focus left the box";
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("软件热键", "热键字符"), "Ctrl + F3");
    EXPECT_EQ(Ini("软件热键", "功能键"), "1");
    EXPECT_EQ(Ini("软件热键", "主热键"), "114");

    // Now the press reaches Pelvane's hotkey, which hides the main window.
    SendKeys({{VK_CONTROL, true}, {VK_F3, true}, {VK_F3, false}, {VK_CONTROL, false}});
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main_); }, 5000)) << "the hotkey hides the program again";
}

// The keyboard works the window as in any dialog: Tab moves on from the hotkey box (which gives the
// hotkey back), and Escape closes the window as 取消 does.
TEST_F(SettingsCenterTest, TabMovesOnFromTheHotkeyBoxAndEscapeCancels) {
    Start();
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    const std::string before = ReadFileBytes(ConfigPath());
    HWND box = FocusHotkeyBox(window);
    // Confirms the hotkey box has released Ctrl + F3 before Tab is pressed.
    ASSERT_TRUE(WaitUntil([&] { return HotkeyListener().Register(MOD_CONTROL, VK_F3); }, 5000));
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitUntil([&] {
        GUITHREADINFO gui{sizeof gui};
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &gui) && gui.hwndFocus &&
               gui.hwndFocus != box && ::IsChild(window, gui.hwndFocus);
    }, 5000)) << "the focus moved to the next control";
    // Leaving the box by Tab makes Pelvane take the hotkey back.
    EXPECT_TRUE(WaitUntil([&] { return !HotkeyListener().Register(MOD_CONTROL, VK_F3); }, 5000));
    EXPECT_EQ(WindowText(box), "Ctrl + F3") << "Tab is no hotkey";

    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(window); }, 5000));
    // Escape cancels, so the file is unchanged byte for byte.
    EXPECT_EQ(ReadFileBytes(ConfigPath()), before);
    EXPECT_TRUE(::IsWindowVisible(main_));
}

TEST_F(SettingsCenterTest, ACapturedHotkeyReplacesTheOldOneAtTheNextStart) {
    Start();
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    (void)FocusHotkeyBox(window);
    SendKeys({{VK_CONTROL, true}, {VK_MENU, true}, {'P', true}, {'P', false}, {VK_MENU, false}, {VK_CONTROL, false}});
    EXPECT_TRUE(WaitUntil([&] { return WindowText(Control(window, "编辑框1")) == "Ctrl + Alt + P"; }, 5000));
    PressOkAndWaitForClose(window);
    ASSERT_EQ(Ini("软件热键", "热键字符"), "Ctrl + Alt + P");
    // Ctrl + Alt gives flag 5, Ctrl's 1 plus Alt's 4, and 'P' is key 80.
    EXPECT_EQ(Ini("软件热键", "功能键"), "5");
    EXPECT_EQ(Ini("软件热键", "主热键"), "80");

    // Until the restart the old hotkey stays registered, so this process cannot take it.
    EXPECT_FALSE(HotkeyListener().Register(MOD_CONTROL, VK_F3));
    // Exits through the menu and starts again in the same folder; Start without changes keeps the
    // saved file.
    ChooseFromMainMenu("退出");
    ASSERT_TRUE(pelvane_.WaitForExit(10000));
    Start();

    // Ctrl + F3 is free now: this process takes it, so the key press comes here, not to Pelvane.
    {
        // The listener's scope ends before Ctrl + Alt + P is pressed, which unregisters Ctrl + F3
        // again.
        HotkeyListener listener;
        ASSERT_TRUE(listener.Register(MOD_CONTROL, VK_F3));
        SendKeys({{VK_CONTROL, true}, {VK_F3, true}, {VK_F3, false}, {VK_CONTROL, false}});
        EXPECT_TRUE(WaitUntil([&] { return listener.Received() > 0; }, 5000));
    }
    // The main window stays visible because the listener, not Pelvane, got the press.
    EXPECT_TRUE(::IsWindowVisible(main_));

    SendKeys({{VK_CONTROL, true}, {VK_MENU, true}, {'P', true}, {'P', false}, {VK_MENU, false}, {VK_CONTROL, false}});
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main_); }, 5000)) << "Ctrl + Alt + P hides the program";
    SendKeys({{VK_CONTROL, true}, {VK_MENU, true}, {'P', true}, {'P', false}, {VK_MENU, false}, {VK_CONTROL, false}});
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main_) != FALSE; }, 5000)) << "and brings it back";
}

// Ties a settings box to its switch key, its counter key and the main window's count label.
struct RecordBoxCase {
    const char* box;
    const char* switchKey;
    const char* counterKey;
    const char* countLabel;
};
const RecordBoxCase kRecordBoxes[] = {
    {"选择框2", "不记录关闭弹窗次数", "窗口数量", "弹窗关闭数量_标签"},
    {"选择框3", "不记录关闭进程次数", "进程数量", "进程关闭数量_标签"},
    {"选择框4", "不记录保护主页次数", "主页数量", "已保护主页数量_标签"},
    {"选择框6", "不记录关闭网页次数", "网页数量", "已关闭网页数量_标签"},
};

TEST_F(SettingsCenterTest, ATickedRecordBoxZeroesOnlyItsCounterAndTheMainWindowShowsZeroAtOnce) {
    Start({{"记录数量", "窗口数量", "7"}, {"记录数量", "进程数量", "7"}, {"记录数量", "主页数量", "7"},
           {"记录数量", "网页数量", "7"}});
    // Each round resets every switch to 0 and every counter to 7, in the file and on the labels,
    // then ticks only one box.
    for (const RecordBoxCase& ticked : kRecordBoxes) {
        SCOPED_TRACE(ticked.box);
        for (const RecordBoxCase& record : kRecordBoxes) {
            // The file is changed while the program runs; the settings window opened afterwards
            // must show the box unticked.
            ASSERT_TRUE(::WritePrivateProfileStringA("记录设置", record.switchKey, "0", ConfigPath().c_str()));
            ASSERT_TRUE(::WritePrivateProfileStringA("记录数量", record.counterKey, "7", ConfigPath().c_str()));
            ::SendMessageA(ControlAt(main_, MainWindowLayout(), record.countLabel), WM_SETTEXT, 0,
                           reinterpret_cast<LPARAM>("7"));
        }
        HWND window = OpenSettings();
        ASSERT_NE(window, nullptr);
        HWND box = Control(window, ticked.box);
        ASSERT_FALSE(IsTicked(box));
        Click(box);
        ASSERT_TRUE(WaitUntil([&] { return IsTicked(box); }, 5000));
        PressOkAndWaitForClose(window);
        for (const RecordBoxCase& record : kRecordBoxes) {
            // Compares addresses to find the table entry ticked in this round.
            const bool zeroed = &record == &ticked;
            EXPECT_EQ(Ini("记录设置", record.switchKey), zeroed ? "1" : "0") << record.switchKey;
            EXPECT_EQ(Ini("记录数量", record.counterKey), zeroed ? "0" : "7") << record.counterKey;
            EXPECT_EQ(WindowText(ControlAt(main_, MainWindowLayout(), record.countLabel)), zeroed ? "0" : "7")
                << record.countLabel;
        }
    }
}

TEST_F(SettingsCenterTest, AutostartWritesTheQuotedRunValueAtOnceAndRemovesItAtOnce) {
    // Removes any leftover value so the box starts unticked.
    DeleteRunValue();
    Start();
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    HWND box = Control(window, "选择框1");
    ASSERT_FALSE(IsTicked(box));
    Click(box);
    ASSERT_TRUE(WaitUntil([&] { return IsTicked(box); }, 5000));
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("常规设置", "开机自动启动"), "1");
    // The value is the quoted full path followed by /S, e.g. "C:\run\Pelvane.exe" /S for a run
    // folder C:\run.
    EXPECT_EQ(RunValue(), "\"" + run_.Path() + "\\Pelvane.exe\" /S");

    window = OpenSettings();
    ASSERT_NE(window, nullptr);
    box = Control(window, "选择框1");
    EXPECT_TRUE(IsTicked(box)) << "the window shows the stored switch";
    Click(box);
    ASSERT_TRUE(WaitUntil([&] { return !IsTicked(box); }, 5000));
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("常规设置", "开机自动启动"), "0");
    // Unticking takes the value away at once.
    EXPECT_EQ(RunValue(), "<none>");
}

// Disabled in Task Manager's start-up list: the box shows what the user chose there, and ticking it
// again clears that mark, so the entry starts with Windows once more.
TEST_F(SettingsCenterTest, AutostartDisabledInTaskManagerShowsUntickedAndTickingItClearsTheMark) {
    constexpr char approvedKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
    const BYTE disabled[12] = {3, 0, 0, 0, 0x10, 0x2c, 0x5e, 0x1d, 0x6b, 0x3f, 0xdb, 0x01};
    // Written before the program starts, while the settings file has the run switch on.
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, approvedKey, "Pelvane", REG_BINARY, disabled, sizeof disabled),
              ERROR_SUCCESS);
    Start({{"常规设置", "开机自动启动", "1"}});
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    HWND box = Control(window, "选择框1");
    EXPECT_FALSE(IsTicked(box)) << "the switch is on, but the user disabled the entry in Task Manager";
    Click(box);
    ASSERT_TRUE(WaitUntil([&] { return IsTicked(box); }, 5000));
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("常规设置", "开机自动启动"), "1");
    EXPECT_EQ(RunValue(), "\"" + run_.Path() + "\\Pelvane.exe\" /S");
    // With no buffer RegGetValueA only checks that the value exists; any failure counts as
    // removed.
    EXPECT_NE(::RegGetValueA(HKEY_CURRENT_USER, approvedKey, "Pelvane", RRF_RT_ANY, nullptr, nullptr, nullptr),
              ERROR_SUCCESS)
        << "the disabled mark is gone";

    window = OpenSettings();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsTicked(Control(window, "选择框1")));
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, approvedKey, "Pelvane");
}

TEST_F(SettingsCenterTest, EveryBoxShowsItsStoredSwitchAndOkWithoutChangesWritesTheSameValues) {
    // "true" is not "1", so 不记录关闭弹窗次数 shows off and is written back as "0".
    Start({{"常规设置", "关闭到系统托盘区", "0"}, {"记录设置", "不记录关闭网页次数", "1"},
           {"记录设置", "不记录关闭弹窗次数", "true"}, {"软件热键", "是否关闭", "1"}});
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // 选择框6 follows 不记录关闭网页次数=1 and 关闭热键_选择框 follows 是否关闭=1; 选择框5 is off because 关闭到系统托盘区 was
    // prepared as 0.
    const std::pair<const char*, bool> shown[] = {
        {"选择框1", false}, {"选择框5", false}, {"选择框7", false}, {"选择框2", false},
        {"选择框3", false}, {"选择框4", false}, {"选择框6", true},  {"关闭热键_选择框", true},
    };
    for (const auto& [box, ticked] : shown) EXPECT_EQ(IsTicked(Control(window, box)), ticked) << box;
    EXPECT_EQ(WindowText(Control(window, "编辑框1")), "Ctrl + F3");
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("软件热键", "热键字符"), "Ctrl + F3");
    EXPECT_EQ(Ini("软件热键", "功能键"), "1");
    EXPECT_EQ(Ini("软件热键", "主热键"), "114");
    EXPECT_EQ(Ini("软件热键", "是否关闭"), "1");
    EXPECT_EQ(Ini("常规设置", "关闭到系统托盘区"), "0");
    // 不显示托盘图标 was not prepared, yet OK writes it too, as "0".
    EXPECT_EQ(Ini("常规设置", "不显示托盘图标"), "0");
    EXPECT_EQ(Ini("记录设置", "不记录关闭弹窗次数"), "0") << "only \"1\" is on";
    EXPECT_EQ(Ini("记录设置", "不记录关闭网页次数"), "1");
}

TEST_F(SettingsCenterTest, CancelAfterChangesLeavesTheSettingsFileByteForByte) {
    DeleteRunValue();
    Start();
    const std::string before = ReadFileBytes(ConfigPath());
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // Flips four boxes and the hotkey, then cancels; neither the file nor the Run value may
    // change.
    for (const char* name : {"选择框1", "选择框5", "选择框3", "关闭热键_选择框"}) {
        HWND box = Control(window, name);
        const bool was = IsTicked(box);
        Click(box);
        ASSERT_TRUE(WaitUntil([&] { return IsTicked(box) != was; }, 5000)) << name;
    }
    HWND hotkey = FocusHotkeyBox(window);
    SendKeys({{VK_SHIFT, true}, {'Q', true}, {'Q', false}, {VK_SHIFT, false}});
    ASSERT_TRUE(WaitUntil([&] { return WindowText(hotkey) == "Shift + Q"; }, 5000));
    Click(Control(window, "取消_按钮"));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }, 5000));
    EXPECT_EQ(ReadFileBytes(ConfigPath()), before);
    EXPECT_EQ(RunValue(), "<none>");
}

TEST_F(SettingsCenterTest, AnUnwritableSettingsFileIsReportedAndTheWindowStaysOpen) {
    Start();
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // Two changes that the refusal message must both name.
    for (const char* name : {"选择框5", "选择框2"}) {
        HWND box = Control(window, name);
        const bool was = IsTicked(box);
        Click(box);
        ASSERT_TRUE(WaitUntil([&] { return IsTicked(box) != was; }, 5000)) << name;
    }
    // The bytes to compare after the refused OK.
    const std::string before = ReadFileBytes(ConfigPath());
    {
        // The lock holds only inside this block, so the OK after it can write.
        const ImmutableFile locked(ConfigPath());
        ASSERT_TRUE(locked.Set());
        const std::string message = PressOkAndReadRefusal(window);
        // rfind from position 0 checks that the message starts with this text.
        EXPECT_EQ(message.rfind("以下设置未能保存：", 0), 0u) << message;
        for (const char* name : {"关闭到系统托盘区", "不记录关闭弹窗次数"}) {
            EXPECT_NE(message.find(name), std::string::npos) << name << " in " << message;
        }
        EXPECT_EQ(ReadFileBytes(ConfigPath()), before);
        EXPECT_EQ(WindowText(ControlAt(main_, MainWindowLayout(), "弹窗关闭数量_标签")), "0");
    }
    // Once the file can be written again, the same OK stores everything.
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("常规设置", "关闭到系统托盘区"), "0");
    EXPECT_EQ(Ini("记录设置", "不记录关闭弹窗次数"), "1");
}

// Without a tray icon the hotkey is the only way back to the program.
struct NoWayBackCase {
    const char* name;
    bool hotkeyOff;
    bool clearHotkey;  // press Ctrl alone, which leaves "无"
};
// Two ways to leave no hotkey: switching it off, or clearing it so the box shows "无".
const NoWayBackCase kNoWayBack[] = {
    {"HotkeySwitchedOff", true, false},
    {"NoHotkey", false, true},
};

class NoWayBackTest : public SettingsCenterTest, public ::testing::WithParamInterface<NoWayBackCase> {};

TEST_P(NoWayBackTest, HidingTheTrayIconIsRefusedAndNothingIsWritten) {
    Start();
    const std::string before = ReadFileBytes(ConfigPath());
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // 选择框7 stands for 不显示托盘图标, which is refused while no hotkey is left.
    Click(Control(window, "选择框7"));
    ASSERT_TRUE(WaitUntil([&] { return IsTicked(Control(window, "选择框7")); }, 5000));
    if (GetParam().hotkeyOff) {
        Click(Control(window, "关闭热键_选择框"));
        ASSERT_TRUE(WaitUntil([&] { return IsTicked(Control(window, "关闭热键_选择框")); }, 5000));
    }
    if (GetParam().clearHotkey) {
        HWND box = FocusHotkeyBox(window);
        SendKeys({{VK_CONTROL, true}, {VK_CONTROL, false}});
        ASSERT_TRUE(WaitUntil([&] { return WindowText(box) == "无"; }, 5000));
    }
    const std::string refusal = PressOkAndReadRefusal(window);
    EXPECT_NE(refusal.find("不显示托盘图标"), std::string::npos) << refusal;
    EXPECT_EQ(ReadFileBytes(ConfigPath()), before);

    // Unticking "不显示托盘图标" lets the rest be saved.
    Click(Control(window, "选择框7"));
    ASSERT_TRUE(WaitUntil([&] { return !IsTicked(Control(window, "选择框7")); }, 5000));
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("常规设置", "不显示托盘图标"), "0");
    // The second OK saves the hotkey switch as it was left: on only in the switched-off case.
    EXPECT_EQ(Ini("软件热键", "是否关闭"), GetParam().hotkeyOff ? "1" : "0");
}

std::string NoWayBackName(const ::testing::TestParamInfo<NoWayBackCase>& choice) { return choice.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, NoWayBackTest, ::testing::ValuesIn(kNoWayBack), NoWayBackName);

TEST_F(SettingsCenterTest, HidingTheTrayIconWithAHotkeySetIsSaved) {
    Start();
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    Click(Control(window, "选择框7"));
    ASSERT_TRUE(WaitUntil([&] { return IsTicked(Control(window, "选择框7")); }, 5000));
    // With the starting hotkey still in place, the same choice is accepted.
    PressOkAndWaitForClose(window);
    EXPECT_EQ(Ini("常规设置", "不显示托盘图标"), "1");
}

TEST_F(SettingsCenterTest, OneSettingsWindowFromBothMenusOnTopWhenTheMainWindowIs) {
    Start({{"常规设置", "主窗口置顶", "1"}});
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // With 主窗口置顶 on, the settings window is topmost and owned by the main window.
    EXPECT_TRUE(IsTopmost(window));
    EXPECT_EQ(::GetWindow(window, GW_OWNER), main_);
    char caption[64] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), "设置中心");

    // The tray menu's third item.
    ::PostMessageA(main_, WM_APP + 1, 1, WM_RBUTTONUP);
    // The posted WM_APP + 1 with wParam 1 and WM_RBUTTONUP in lParam opens the menu this waits
    // for; three Down presses and Enter then choose its third item.
    ASSERT_TRUE(WaitUntil(MenuShown, 5000));
    for (int i = 0; i < 3; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return !MenuShown(); }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }, 5000)) << "brought forward";
    // The window already open is brought forward instead of a second one being made.
    EXPECT_EQ(WindowsOfClass(pelvane_.Id(), kSettingsWindowClass), 1);
}

TEST_F(SettingsCenterTest, TheAboutWindowOpensOnceFromTheMenuAndOkClosesIt) {
    Start({{"常规设置", "主窗口置顶", "1"}});
    ChooseFromMainMenu("关于");
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (window = pelvane_.VisibleWindow(kAboutWindowClass)) != nullptr; }, 5000));
    EXPECT_TRUE(IsTopmost(window));
    EXPECT_EQ(WindowText(ControlAt(window, AboutWindowLayout(), "标签1")).rfind("Pelvane 2026", 0), 0u);
    EXPECT_NE(WindowText(ControlAt(window, AboutWindowLayout(), "编辑框1")).find("信任列表"), std::string::npos);
    // The main window stays enabled, so the about window does not block it.
    EXPECT_TRUE(::IsWindowEnabled(main_)) << "modeless";

    // Choosing 关于 again brings the same window forward rather than opening another.
    ChooseFromMainMenu("关于");
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }, 5000));
    EXPECT_EQ(WindowsOfClass(pelvane_.Id(), kAboutWindowClass), 1);

    Click(ControlAt(window, AboutWindowLayout(), "确定_按钮"));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(window); }, 5000));
    EXPECT_TRUE(::IsWindowVisible(main_));
}
}  // namespace
