// Start-up of Pelvane.exe in fresh run folders: folders and default files, one copy at a time,
// silent start, autostart and the deleted-settings rule.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/app_constants.h"
#include "app/settings_template.h"
#include "popup/popup_rule_window.h"
#include "store/table_store.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/immutable_folder.h"
#include "tests/helpers/key_input.h"
#include "tests/helpers/wait_until.h"
#include "windows/main_window_layout.h"
#include "windows/message_texts.h"

namespace {

// Reads one key with GetPrivateProfileStringA, passing "\x01" as the default. A missing section or
// key therefore comes back as "\x01", while a key that is present but blank comes back as "". The
// test at the end of the first-run case relies on that difference. Values longer than 1023
// characters are cut to fit the buffer.
std::string Ini(const std::string& path, const char* section, const char* key) {
    char value[1024] = {};
    ::GetPrivateProfileStringA(section, key, "\x01", value, sizeof value, path.c_str());
    return value;
}


// Returns the program's string under the current user's Run key. It returns "\x01" when the key
// cannot be opened or the value cannot be read, so tests compare against "\x01" to mean that no
// autostart entry exists.
std::string RunValue() {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return "\x01";
    }
    char value[1024] = {};
    DWORD size = sizeof value;
    // A value bigger than the 1024-byte buffer makes this return ERROR_MORE_DATA, which also ends
    // in "\x01". The value's type is not checked.
    const LONG result = ::RegQueryValueExA(key, "Pelvane", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::string(value) : std::string("\x01");
}

// The Run value for a copy in `run`: its path quoted, then "/S".
std::string AutostartValue(const TempFolder& run) { return std::string("\"") + (run / "Pelvane.exe") + "\" /S"; }

// A start without arguments in an empty folder must show the main window and create every default
// file.
TEST(Startup, FirstRunCreatesEveryFolderAndDefaultFile) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(pelvane.MainWindow()));

    // config.ini must match the template byte for byte. The size check pins the template itself,
    // so any edit to it shows up here.
    EXPECT_EQ(ReadFileBytes(run / "config\\config.ini"), std::string(SettingsTemplate()));
    EXPECT_EQ(SettingsTemplate().size(), 346u);

    // The settings table opens only with kTablePassword. It holds a single record: fields 1, 2, 3,
    // 5 and 6 are false and field 4 is an empty string.
    ASSERT_TRUE(OpenTable(run / "config\\config.zqx", kTablePassword));
    EXPECT_EQ(RecordCount(), 1);
    for (int field : {1, 2, 3, 5, 6}) EXPECT_EQ(ReadField(field), FieldValue(false)) << field;
    EXPECT_EQ(ReadField(4), FieldValue(std::string()));
    CloseAllTables();

    for (const char* rules : {"config\\弹窗管理.zqx", "config\\进程管理.zqx", "config\\网页管理.zqx"}) {
        // Each rules table must refuse to open without the password, then open with it and be
        // empty. The log tables that follow open without a password.
        EXPECT_FALSE(OpenTable(run / rules)) << rules << " must need the password";
        ASSERT_TRUE(OpenTable(run / rules, kTablePassword)) << rules;
        EXPECT_EQ(RecordCount(), 0) << rules;
        CloseAllTables();
    }
    for (const char* log : {"log\\窗口日志.edb", "log\\进程日志.edb", "log\\主页日志.edb", "log\\网页日志.edb"}) {
        ASSERT_TRUE(OpenTable(run / log)) << log;
        EXPECT_EQ(RecordCount(), 0) << log;
        CloseAllTables();
    }

    const std::string skin = ReadFileBytes(run / "Skin\\default.png");
    // More than 8 bytes guarantees the full PNG signature is there. Bytes 1 to 3 of that signature
    // are the letters "PNG".
    ASSERT_GT(skin.size(), 8u);
    EXPECT_EQ(skin.substr(1, 3), "PNG");
    // 皮肤文件 must hold the full path of the new skin. 记录路径 must exist but be blank, which is ""
    // rather than the "\x01" marker.
    EXPECT_EQ(Ini(run / "Skin\\Skin.ini", "软件皮肤", "皮肤文件"), run / "Skin\\default.png");
    EXPECT_EQ(Ini(run / "Skin\\Skin.ini", "软件皮肤", "记录路径"), "");
}

// A second start in the same folder must show only the notice box and end once it is confirmed.
// The first copy's main window must still be found afterwards.
TEST(Startup, SecondCopyShowsTheMessageAndEndsWhileTheFirstRunsOn) {
    TempFolder run;
    PelvaneProcess first;
    ASSERT_TRUE(first.Start(run.Path()));
    ASSERT_NE(first.WaitForStartUp(), nullptr);

    PelvaneProcess second;
    ASSERT_TRUE(second.Start(run.Path()));
    HWND box = nullptr;
    // WaitUntil polls the lambda. The lambda stores the box it finds, so the box can be read once
    // the wait succeeds.
    ASSERT_TRUE(WaitUntil([&] { return (box = second.MessageBoxWindow()) != nullptr; }));
    EXPECT_EQ(MessageBoxText(box), "该程序已在运行中,请勿多开！按热键可以呼唤程序显示出来，默认热键 Ctrl+F3 ");
    EXPECT_EQ(WindowText(box), kNoticeCaption);
    EXPECT_FALSE(::IsWindowVisible(second.MainWindow())) << "the second copy never shows its own window";
    PressButton(box, IDOK);
    EXPECT_TRUE(second.WaitForExit(10000));
    EXPECT_TRUE(first.Running());
    EXPECT_NE(first.WaitForStartUp(), nullptr);
}

// Both copies start without waiting for each other. Exactly one of them is expected to lose and
// show the box.
TEST(Startup, TwoCopiesStartedAtTheSameInstantLeaveOneRunning) {
    TempFolder run;
    std::array<PelvaneProcess, 2> copies;
    // The first start copies the executable; start both from a prepared folder at once.
    ASSERT_TRUE(::CopyFileA(PELVANE_EXE, (run / "Pelvane.exe").c_str(), FALSE));
    ASSERT_TRUE(copies[0].Start(run.Path()));
    ASSERT_TRUE(copies[1].Start(run.Path()));

    int withBox = -1;
    ASSERT_TRUE(WaitUntil([&] {
        for (int i = 0; i < 2; ++i) {
            // If both copies showed a box, the higher index would be kept. For example, withBox =
            // 1 makes winner = 1 - 1 = 0.
            if (copies[i].MessageBoxWindow()) withBox = i;
        }
        return withBox >= 0;
    }));
    const int winner = 1 - withBox;
    ASSERT_NE(copies[winner].WaitForStartUp(), nullptr);
    PressButton(copies[withBox].MessageBoxWindow(), IDOK);
    EXPECT_TRUE(copies[withBox].WaitForExit(10000));
    EXPECT_TRUE(copies[winner].Running());
}

// One start-up case: name becomes the test-name suffix, arguments is passed to Start, and visible
// is the expected state of the main window.
struct VisibilityCase {
    const char* name;
    const char* arguments;
    bool visible;
};

class StartVisibility : public ::testing::TestWithParam<VisibilityCase> {};

// Only the exact argument "/S" keeps the window hidden; "/s", no argument, "/S2" and "-S" all show
// it. Visible cases poll for up to 5 seconds.
TEST_P(StartVisibility, OnlyAnExactSlashCapitalSStartsHidden) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path(), GetParam().arguments));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    if (GetParam().visible) {
        EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(pelvane.MainWindow()) != FALSE; }, 5000));
    } else {
        // WaitForStartUp returns at start-up's last timer, still inside CreateWindow. The rest of
        // start-up handles no messages, so this sent one is answered from the message loop, once
        // start-up is over.
        DWORD_PTR ignored = 0;
        // A nonzero return means the window answered within 10 seconds. After that, the visibility
        // read reflects the end of start-up.
        ASSERT_NE(::SendMessageTimeoutA(pelvane.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored), 0);
        EXPECT_FALSE(::IsWindowVisible(pelvane.MainWindow()));
    }
}

// The lambda names each instance by its case, giving for example
// Arguments/StartVisibility.OnlyAnExactSlashCapitalSStartsHidden/SlashSmallS.
INSTANTIATE_TEST_SUITE_P(Arguments, StartVisibility,
                         ::testing::Values(VisibilityCase{"SlashCapitalS", "/S", false},
                                           VisibilityCase{"SlashSmallS", "/s", true}, VisibilityCase{"None", "", true},
                                           VisibilityCase{"SlashS2", "/S2", true}, VisibilityCase{"DashS", "-S", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The first WM_CLOSE, under the template's settings, only hides the window. The setting is then
// changed on disk while the copy runs. The second WM_CLOSE must end the process with code 0, so
// the setting is read when the close is handled.
TEST(Startup, CloseHidesToTheTrayOrEndsAsTheSettingSays) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    HWND main = pelvane.MainWindow();

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main); }, 5000));
    EXPECT_TRUE(pelvane.Running()) << "the template closes to the tray";

    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "关闭到系统托盘区", "0", (run / "config\\config.ini").c_str()));
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    // Starting at 1 keeps an exit code that was never filled in from passing as 0.
    DWORD exitCode = 1;
    EXPECT_TRUE(pelvane.WaitForExit(10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// Three phases share one folder and one registry value. First, exit writes the Run value once the
// setting is 1. Next, start writes it again after it was deleted. Last, start removes it once the
// setting is 0.
TEST(Startup, AutostartFollowsTheSettingAtStartAndAtExit) {
    TempFolder run;
    {
        PelvaneProcess pelvane;
        ASSERT_TRUE(pelvane.Start(run.Path()));
        ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
        EXPECT_EQ(RunValue(), "\x01") << "the template does not start with Windows";

        ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "开机自动启动", "1", (run / "config\\config.ini").c_str()));
        // Close-to-tray is turned off so that WM_CLOSE ends the process and its exit steps run.
        ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "关闭到系统托盘区", "0", (run / "config\\config.ini").c_str()));
        ::PostMessageA(pelvane.MainWindow(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(pelvane.WaitForExit(10000));
        EXPECT_EQ(RunValue(), AutostartValue(run)) << "written again at exit";
    }
    {
        ::RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane");
        PelvaneProcess pelvane;
        ASSERT_TRUE(pelvane.Start(run.Path()));
        ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
        EXPECT_EQ(RunValue(), AutostartValue(run)) << "written at start";
        // Kill skips the exit steps, so the value written at start is still there. The last phase
        // must then remove it at start.
        pelvane.Kill();
    }
    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "开机自动启动", "0", (run / "config\\config.ini").c_str()));
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    EXPECT_EQ(RunValue(), "\x01") << "removed at start";
}

// The user disabled Pelvane in Task Manager's start-up list: neither start nor exit writes the Run
// value over that choice, and the mark stays.
TEST(Startup, AutostartDisabledInTaskManagerIsNotRewrittenAtStartOrExit) {
    constexpr char approvedKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
    // A 12-byte binary mark placed under approvedKey. The test reads back only its first byte.
    const BYTE disabled[12] = {3, 0, 0, 0, 0x10, 0x2c, 0x5e, 0x1d, 0x6b, 0x3f, 0xdb, 0x01};
    // The planted path names a different folder. Any rewrite to this copy's own path would
    // therefore change the value visibly.
    const std::string planted = "\"C:\\Earlier Place\\Pelvane.exe\" /S";
    TempFolder run;
    {
        // A first run creates the config folder and config.ini. Killing it keeps its exit steps
        // from touching the registry before the settings are edited.
        PelvaneProcess first;
        ASSERT_TRUE(first.Start(run.Path()));
        ASSERT_NE(first.WaitForStartUp(), nullptr);
        first.Kill();
    }
    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "开机自动启动", "1", (run / "config\\config.ini").c_str()));
    // Close-to-tray is turned off so that the WM_CLOSE below reaches the exit steps under test.
    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "关闭到系统托盘区", "0", (run / "config\\config.ini").c_str()));
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane",
                                REG_SZ, planted.c_str(), static_cast<DWORD>(planted.size() + 1)),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, approvedKey, "Pelvane", REG_BINARY, disabled, sizeof disabled),
              ERROR_SUCCESS);

    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    EXPECT_EQ(RunValue(), planted) << "not written at start";
    ::PostMessageA(pelvane.MainWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(pelvane.WaitForExit(10000));
    EXPECT_EQ(RunValue(), planted) << "nor at exit";
    BYTE mark[12] = {};
    DWORD size = sizeof mark;
    ASSERT_EQ(::RegGetValueA(HKEY_CURRENT_USER, approvedKey, "Pelvane", RRF_RT_REG_BINARY, nullptr, mark, &size),
              ERROR_SUCCESS);
    // The mark's first byte must still match what was planted.
    EXPECT_EQ(mark[0], 3) << "still disabled";
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, approvedKey, "Pelvane");
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane");
}

// A run folder nothing can be written to (the zip unpacked under Program Files, a read-only share),
// or a config folder nothing can be written to: one message names the folder, and the program runs
// on without making anything there.
TEST(Startup, AnUnwritableRunOrConfigFolderIsToldOnceWithItsPath) {
    // An empty suffix makes the run folder itself read-only. "\\config" locks only the config
    // folder, after a first run created it and config.ini was deleted, so start-up has to write
    // that file again.
    for (const char* locked : {"", "\\config"}) {
        TempFolder run("Pelvane 只读");
        // The executable is copied in before the folder is locked, so Start does not need to write
        // there.
        ASSERT_TRUE(::CopyFileA(PELVANE_EXE, (run / "Pelvane.exe").c_str(), FALSE));
        if (*locked) {
            PelvaneProcess first;
            ASSERT_TRUE(first.Start(run.Path()));
            ASSERT_NE(first.WaitForStartUp(), nullptr);
            first.Kill();
            ASSERT_TRUE(::DeleteFileA((run / "config\\config.ini").c_str()));
        }
        // For example, a run folder R with the suffix "\\config" gives R\\config, which is the
        // path the message must name.
        const std::string folder = run.Path() + locked;
        const ImmutableFolder readOnly(folder);
        ASSERT_TRUE(readOnly.Set()) << folder;
        PelvaneProcess pelvane;
        ASSERT_TRUE(pelvane.Start(run.Path()));
        HWND box = pelvane.WaitForMessageBox();
        ASSERT_NE(box, nullptr) << folder;
        EXPECT_EQ(WindowText(box), kNoticeCaption);
        const std::string text = MessageBoxText(box);
        // The folder must stand on a line of its own, between CRLF pairs.
        EXPECT_NE(text.find("\r\n" + folder + "\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("不会被保存"), std::string::npos) << text;
        PressButton(box, IDOK);

        ASSERT_NE(pelvane.WaitForStartUp(), nullptr) << "it runs on";
        // After OK and the rest of start-up, no second box may be open.
        EXPECT_EQ(pelvane.MessageBoxWindow(), nullptr) << "once";
        // With a locked run folder, not even the config folder may appear. With a locked config
        // folder, config.ini must not be recreated.
        const char* notMade = *locked ? "config\\config.ini" : "config";
        EXPECT_EQ(::GetFileAttributesA((run / notMade).c_str()), INVALID_FILE_ATTRIBUTES) << notMade;
        pelvane.Kill();
    }
}

// From a folder with a space the Run value still names this program and passes "/S", and switching
// off removes the value in either form, the quoted one and the unquoted one of older versions.
TEST(Startup, AutostartFromAFolderWithASpaceIsQuotedAndStartsHidden) {
    // The folder name contains a space, so an unquoted path in the Run value would split there.
    TempFolder run("Pelvane 自启动");
    {
        PelvaneProcess pelvane;
        ASSERT_TRUE(pelvane.Start(run.Path()));
        ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
        ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "开机自动启动", "1", (run / "config\\config.ini").c_str()));
        ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "关闭到系统托盘区", "0", (run / "config\\config.ini").c_str()));
        ::PostMessageA(pelvane.MainWindow(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(pelvane.WaitForExit(10000));
    }
    const std::string command = RunValue();
    ASSERT_EQ(command, AutostartValue(run));
    {
        PelvaneProcess autostarted;
        // Starting from the exact registry string checks that the quoted path and "/S" are both
        // read from one command line.
        ASSERT_TRUE(autostarted.StartCommandLine(command));
        ASSERT_NE(autostarted.WaitForStartUp(), nullptr) << "the command starts the copy in the folder";
        DWORD_PTR ignored = 0;
        ASSERT_NE(::SendMessageTimeoutA(autostarted.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored), 0);
        EXPECT_FALSE(::IsWindowVisible(autostarted.MainWindow())) << "and it sees its /S";
    }

    // The setting is turned off on disk while no copy runs. Each form of the old value is then
    // planted in turn, and a fresh start must remove it.
    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "开机自动启动", "0", (run / "config\\config.ini").c_str()));
    for (const std::string& old : {command, run / "Pelvane.exe /S"}) {
        ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane",
                                    REG_SZ, old.c_str(), static_cast<DWORD>(old.size() + 1)),
                  ERROR_SUCCESS);
        PelvaneProcess pelvane;
        ASSERT_TRUE(pelvane.Start(run.Path()));
        ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
        EXPECT_EQ(RunValue(), "\x01") << old << " removed at start";
    }
}

// The uninstaller's way to end a running copy: WM_CLOSE would only hide it in the tray.
TEST(Startup, TheQuitMessageEndsACopyInTheTrayAsTheMenusExitDoes) {
    TempFolder run;
    PelvaneProcess pelvane;
    // Starting hidden with autostart on, and then deleting the Run value, means only the exit
    // steps can bring the value back.
    ASSERT_TRUE(pelvane.Start(run.Path(), "/S"));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "开机自动启动", "1", (run / "config\\config.ini").c_str()));
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane");

    ::PostMessageA(pelvane.MainWindow(), WM_CLOSE, 0, 0);
    ::PostMessageA(pelvane.MainWindow(), ::RegisterWindowMessageA(kQuitMessageName), 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(pelvane.WaitForExit(30000, &exitCode)) << "ends although closing to the tray is on";
    EXPECT_EQ(exitCode, 0u);
    // A value that is present again proves the normal exit path ran, not a bare process end.
    EXPECT_NE(RunValue(), "\x01") << "the usual exit ran: it wrote the autostart value again";
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pelvane");
}

// An uninstall may come while the user has an editor open: the editor goes with the program.
TEST(Startup, TheQuitMessageEndsACopyWithAnOpenEditorCleanly) {
    // 图形按钮1 opens the popup rule editor. The quit message is sent only once that editor is
    // visible.
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    ::PostMessageA(ControlAt(main, MainWindowLayout(), "图形按钮1"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pelvane.VisibleWindow(kPopupRuleWindowClass) != nullptr; }, 5000));

    ::PostMessageA(main, ::RegisterWindowMessageA(kQuitMessageName), 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(pelvane.WaitForExit(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// The first run creates everything. Then one log file and the skin are deleted before a second
// start.
TEST(Startup, ExistingFoldersAreLeftAloneAndAMissingSkinIsRestored) {
    TempFolder run;
    {
        PelvaneProcess pelvane;
        ASSERT_TRUE(pelvane.Start(run.Path()));
        ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    }
    ASSERT_TRUE(::DeleteFileA((run / "log\\进程日志.edb").c_str()));
    ASSERT_TRUE(::DeleteFileA((run / "Skin\\default.png").c_str()));
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    // The log folder already exists, so the missing log file stays missing. The skin is created
    // again, and Skin.ini points at it once more.
    EXPECT_EQ(::GetFileAttributesA((run / "log\\进程日志.edb").c_str()), INVALID_FILE_ATTRIBUTES)
        << "log files come only with their folder";
    EXPECT_GT(ReadFileBytes(run / "Skin\\default.png").size(), 8u);
    EXPECT_EQ(Ini(run / "Skin\\Skin.ini", "软件皮肤", "皮肤文件"), run / "Skin\\default.png");
}
}  // namespace

namespace {
// A posted WM_HOTKEY with id 33001 toggles the main window: the first post hides it and the second
// shows it again. lParam carries the modifiers in its low word and the key in its high word, as
// WM_HOTKEY defines.
TEST(Hotkey, TheStoredHotkeyHidesAndShowsTheMainWindow) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    HWND main = pelvane.MainWindow();
    ASSERT_TRUE(::IsWindowVisible(main));

    // Ctrl + F3 is registered as the first hotkey of the program.
    ::PostMessageA(main, WM_HOTKEY, 33001, MAKELPARAM(MOD_CONTROL, VK_F3));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main); }, 5000));
    ::PostMessageA(main, WM_HOTKEY, 33001, MAKELPARAM(MOD_CONTROL, VK_F3));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main) != FALSE; }, 5000));

    // A hotkey id the program did not register does nothing. Sent, so that it has been handled when
    // the call returns.
    DWORD_PTR ignored = 0;
    ASSERT_NE(::SendMessageTimeoutA(main, WM_HOTKEY, 33002, 0, SMTO_NORMAL, 10000, &ignored), 0);
    EXPECT_TRUE(::IsWindowVisible(main));
}

// Real key input through PressChord must reach the registered hotkey. The window starts visible,
// so the hotkey hides it.
TEST(Hotkey, TheRealKeyPressReachesTheProgram) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path()));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    HWND main = pelvane.MainWindow();

    ASSERT_TRUE(PressChord(VK_CONTROL, VK_F3));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main); }, 5000));
}

// The copy starts hidden. The tray callback is imitated by posting WM_APP + 1 with the mouse
// message in lParam: a left-button release shows the window and a right-button release opens the
// menu.
TEST(TrayIcon, LeftClickShowsTheWindowAndTheMenusExitEndsTheProgram) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(run.Path(), "/S"));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    HWND main = pelvane.MainWindow();
    ASSERT_FALSE(::IsWindowVisible(main));

    ::PostMessageA(main, WM_APP + 1, 1, WM_LBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(main) != FALSE; }, 5000));

    ::PostMessageA(main, WM_APP + 1, 1, WM_RBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] {
        // "#32768" is the system window class for menus. A visible one means the tray menu is open
        // and ready for keys.
        HWND menu = ::FindWindowA("#32768", nullptr);
        return menu && ::IsWindowVisible(menu);
    }, 5000));
    PressKey(VK_UP);  // the last item, "退出"
    PressKey(VK_RETURN);
    DWORD exitCode = 1;
    // Exit from the tray menu must end the process with code 0, even though close-to-tray is on.
    EXPECT_TRUE(pelvane.WaitForExit(10000, &exitCode)) << "exit from the tray menu ends even with close-to-tray on";
    EXPECT_EQ(exitCode, 0u);
}
}  // namespace
