// The packages as a user gets them: the installer run silently into a throwaway folder, upgraded
// by the next version's installer and uninstalled again, and the portable zip unpacked by
// tests/package/run.sh. The paths come from the environment (PELVANE_SETUP_EXE,
// PELVANE_NEXT_SETUP_EXE, PELVANE_UNPACKED), as Windows paths, with the next version
// (PELVANE_NEXT_VERSION as shown, PELVANE_NEXT_QUAD), and an installer as Windows 10 runs it under
// another code page (PELVANE_WESTERN_SETUP_EXE: its manifest names en-US for zh-CN).
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/app_constants.h"
#include "pelvane_links.h"
#include "pelvane_version.h"
#include "popup/popup_rule_window.h"
#include "store/table_store.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/immutable_folder.h"
#include "tests/helpers/wait_until.h"
#include "windows/main_window_layout.h"
#include "windows/popup_rule_window_layout.h"

namespace {
// RegText, RegNumber and UninstallKeyExists read this key from HKEY_CURRENT_USER, and the tests
// take its disappearance as the end of an uninstall.
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pelvane";
// Per-user autostart values: the uninstall test expects the program's value here while autostart
// is on, and expects it gone after the uninstall.
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Task Manager keeps its enabled or disabled mark for each Run entry here; the uninstall test
// writes one and expects the uninstaller to delete it as well.
constexpr char kApprovedKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// Installing and uninstalling unpack and run whole programs: bounds for a slow, loaded machine.
constexpr DWORD kInstallerBound = 180000;

// An unset variable reads as an empty string, which the callers' Exists checks then reject, with
// the variable's name in the failure message.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// True for files and folders alike; FolderExists below also requires the directory attribute.
bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A missing key or value, or text too long for the 2048-byte buffer, gives nullopt rather than a
// partial string.
std::optional<std::string> RegText(const char* key, const char* value) {
    char text[2048] = {};
    // size is counted in bytes and includes the terminator.
    DWORD size = sizeof text;
    if (::RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(text);
}

// Reads a REG_DWORD from the current user's hive; nullopt when the key or value is missing or
// RegGetValueA refuses it.
std::optional<DWORD> RegNumber(const char* key, const char* value) {
    DWORD number = 0;
    DWORD size = sizeof number;
    if (::RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_DWORD, nullptr, &number, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return number;
}

// The key's presence alone counts, whatever values are left in it; the handle is closed at once.
bool UninstallKeyExists() {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    ::RegCloseKey(key);
    return true;
}

// Runs a command line and waits for it; its exit code, or -1.
long RunAndWait(const std::string& commandLine) {
    // CreateProcessA takes a writable command-line buffer, so a copy of the const argument is
    // passed.
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return -1;
    }
    ::CloseHandle(info.hThread);
    // The code stays -1 when the process is still running after kInstallerBound (three minutes);
    // cast to long, the DWORD 0xFFFFFFFF becomes -1.
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(info.hProcess, kInstallerBound) == WAIT_OBJECT_0) ::GetExitCodeProcess(info.hProcess, &code);
    ::CloseHandle(info.hProcess);
    return static_cast<long>(code);
}

// NSIS wants /D= last and unquoted.
void Install(const std::string& folder) {
    // With the variable unset the path is empty and fails here, before any process is started.
    const std::string setup = Env("PELVANE_SETUP_EXE");
    ASSERT_TRUE(Exists(setup)) << "PELVANE_SETUP_EXE: " << setup;
    ASSERT_EQ(RunAndWait("\"" + setup + "\" /S /D=" + folder), 0);
}

// The uninstaller runs on from a copy of itself in the temporary folder; it deletes the
// uninstall key last.
void Uninstall(const std::string& folder) {
    // This checks the exit code of the uninstaller that was started first; because its copy
    // carries on afterwards, the removal of the key marks the real end.
    ASSERT_EQ(RunAndWait("\"" + folder + "\\uninstall.exe\" /S"), 0);
    ASSERT_TRUE(WaitUntil([] { return !UninstallKeyExists(); }, kInstallerBound));
}

// Runs a wide command line and waits for it; its exit code, or -1. For paths the code page cannot
// spell.
long RunAndWaitWide(const std::wstring& commandLine) {
    // The wide copy is writable, as CreateProcessW requires; the process and thread handles go
    // into KernelHandle wrappers.
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return -1;
    }
    const KernelHandle process(info.hProcess);
    const KernelHandle thread(info.hThread);
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(process.Get(), kInstallerBound) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.Get(), &code);
    return static_cast<long>(code);
}

std::wstring Widen(const std::string& text) {
    // Each ANSI byte yields at most one UTF-16 unit, so text.size() + 1 units are enough. The
    // buffer is then cut to the number of units converted, which is 0 (an empty string) if the
    // conversion fails. For example, a 6-byte ASCII path gives 6 units.
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                                          wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string StartMenuPrograms() {
    char path[MAX_PATH] = {};
    // Returns the current user's Start menu Programs folder, or an empty string when the shell
    // cannot supply it; the install test asserts it is not empty.
    return ::SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK ? path : "";
}

// Every running process whose image is `exe`.
std::vector<DWORD> ProcessesOf(const std::string& exe) {
    // Compares the short image name first, then opens each match to compare its full path, so
    // same-named programs in other folders are left out. For C:\x\a.exe the name is a.exe; a path
    // without a backslash is used whole, since npos + 1 is 0.
    const std::string name = exe.substr(exe.find_last_of('\\') + 1);
    std::vector<DWORD> found;
    const FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more; more = ::Process32Next(snapshot.Get(), &entry)) {
        if (_stricmp(entry.szExeFile, name.c_str()) != 0) continue;
        // A process that cannot be opened for limited query, or whose full path cannot be read, is
        // skipped rather than counted.
        const KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        char image[MAX_PATH] = {};
        DWORD size = sizeof image;
        if (process && ::QueryFullProcessImageNameA(process.Get(), 0, image, &size) &&
            _stricmp(image, exe.c_str()) == 0) {
            found.push_back(entry.th32ProcessID);
        }
    }
    return found;
}

// Terminates the process and waits up to ten seconds for it to end; a process that cannot be
// opened is left alone.
void EndProcess(DWORD id) {
    const KernelHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (!process) return;
    ::TerminateProcess(process.Get(), 0);
    ::WaitForSingleObject(process.Get(), 10000);
}

// The uninstall entry's own quiet command, as Settings and package managers run it.
void UninstallQuietly() {
    // The command comes verbatim from the uninstall entry, so the test runs exactly the string the
    // installer registered, quoting included.
    const std::optional<std::string> quiet = RegText(kUninstallKey, "QuietUninstallString");
    ASSERT_TRUE(quiet.has_value());
    ASSERT_EQ(RunAndWait(*quiet), 0) << *quiet;
    // As in Uninstall, the entry's removal marks the end of the uninstaller copy that keeps
    // running.
    ASSERT_TRUE(WaitUntil([] { return !UninstallKeyExists(); }, kInstallerBound));
}

// Opens the rule table beside the program, appends one popup rule carrying the given remark, and
// closes all tables before returning.
void AddPopupRule(const std::string& folder, const char* remark) {
    ASSERT_TRUE(OpenTable(folder + "\\config\\弹窗管理.zqx", kTablePassword));
    // Seven fields: six text values and then an int32 zero. ExpectOnePopupRule reads the remark
    // back as field 6 and the upgrade test reads the second value as field 2, so fields count from
    // 1.
    ASSERT_TRUE(AddRecord({FieldValue(std::string("弹窗规则")), FieldValue(std::string("每日新闻")),
                           FieldValue(std::string()), FieldValue(std::string()), FieldValue(std::string()),
                           FieldValue(std::string(remark)), FieldValue(int32_t{0})}));
    CloseAllTables();
}

void ExpectOnePopupRule(const std::string& folder, const char* remark) {
    ASSERT_TRUE(OpenTable(folder + "\\config\\弹窗管理.zqx", kTablePassword));
    // Exactly one record must be there: the one AddPopupRule wrote, with its remark unchanged.
    EXPECT_EQ(RecordCount(), 1);
    EXPECT_EQ(ReadField(6), FieldValue(std::string(remark)));
    CloseAllTables();
}

// The files every package must hold: the program, two help texts and seven skin images, ten
// entries in all.
const char* const kShipped[] = {"Pelvane.exe", "添加规则说明.txt", "使用说明.txt", "Skin\\SkinMgr1.png",
                                "Skin\\SkinMgr2.png", "Skin\\SkinMgr3.png", "Skin\\SkinMgr4.png", "Skin\\SkinMgr5.png",
                                "Skin\\SkinMgr6.png", "Skin\\SkinMgr7.png"};

void ExpectShippedFiles(const std::string& folder) {
    for (const char* file : kShipped) {
        const std::string bytes = ReadFileBytes(folder + "\\" + file);
        // A file of 100 bytes or fewer counts as having no real content.
        EXPECT_GT(bytes.size(), 100u) << file;
        if (std::string(file).ends_with(".png")) {
            // Bytes 1 to 3 of a PNG signature spell "PNG", so a file of another format under a
            // .png name fails.
            EXPECT_EQ(bytes.substr(1, 3), "PNG") << file;
        }
    }
}

// The program creates these beside its exe on first start: config with config.ini and the rule
// table, log, and Skin\default.png.
void ExpectDataFoldersBeside(const std::string& folder) {
    EXPECT_TRUE(FolderExists(folder + "\\config"));
    EXPECT_TRUE(Exists(folder + "\\config\\config.ini"));
    EXPECT_TRUE(Exists(folder + "\\config\\弹窗管理.zqx"));
    EXPECT_TRUE(FolderExists(folder + "\\log"));
    EXPECT_TRUE(Exists(folder + "\\Skin\\default.png"));
}

std::string ImageName(DWORD processId) {
    // Walks the whole process list and keeps the last entry with that id; an id that is not found
    // gives an empty name.
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    std::string name;
    for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == processId) name = entry.szExeFile;
    }
    ::CloseHandle(snapshot);
    return name;
}

// Search state passed to FindNotepad through LPARAM: the title fragment to look for, and the
// window found.
struct TextWindow {
    std::string titlePart;
    HWND found = nullptr;
};

// A visible top-level window of a notepad whose title names the file.
BOOL CALLBACK FindNotepad(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<TextWindow*>(param);
    // Hidden windows are skipped before the owner is looked up, because each ImageName call takes
    // a fresh process snapshot.
    if (!::IsWindowVisible(hwnd)) return TRUE;
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hwnd, &owner);
    if (_stricmp(ImageName(owner).c_str(), "notepad.exe") != 0) return TRUE;
    if (WindowText(hwnd).find(search->titlePart) == std::string::npos) return TRUE;
    search->found = hwnd;
    // Returning FALSE stops EnumWindows at the first match.
    return FALSE;
}

// The whole text of another process's edit control.
std::string EditText(HWND edit) {
    // The buffer is sized at twice the reported length plus two, then trimmed to the count
    // WM_GETTEXT reports as copied, so no slack or terminator stays in the result. For 10 reported
    // characters the buffer is 22 bytes.
    const LRESULT length = ::SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<size_t>(length) * 2 + 2, '\0');
    const LRESULT copied = ::SendMessageA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

// Ends whichever process owns the window, as EndProcess does by id, and waits up to ten seconds.
void EndProcessOf(HWND window) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, owner);
    if (!process) return;
    ::TerminateProcess(process, 0);
    ::WaitForSingleObject(process, 10000);
    ::CloseHandle(process);
}

// Installs silently and checks the files, every uninstall-entry value and the single Start menu
// shortcut. It then starts the program once so its data folders appear, uninstalls, and checks
// that the program files and shortcut are gone while the rule table stays.
TEST(Installer, SilentInstallPlacesTheProgramAndItsUninstallEntry) {
    TempFolder base("pelvane-setup");
    const std::string folder = base / "Pelvane";
    Install(folder);
    ExpectShippedFiles(folder);
    EXPECT_TRUE(Exists(folder + "\\uninstall.exe"));

    EXPECT_EQ(RegText(kUninstallKey, "DisplayName"), "Pelvane 广告拦截助手");
    EXPECT_EQ(RegText(kUninstallKey, "DisplayVersion"), PELVANE_VERSION_TEXT);
    EXPECT_EQ(RegText(kUninstallKey, "Publisher"), "Pelvane");
    EXPECT_EQ(RegText(kUninstallKey, "DisplayIcon"), folder + "\\Pelvane.exe,0");
    EXPECT_EQ(RegText(kUninstallKey, "InstallLocation"), folder);
    EXPECT_EQ(RegText(kUninstallKey, "UninstallString"), "\"" + folder + "\\uninstall.exe\"");
    EXPECT_EQ(RegText(kUninstallKey, "QuietUninstallString"), "\"" + folder + "\\uninstall.exe\" /S");
    EXPECT_EQ(RegText(kUninstallKey, "URLInfoAbout"), PELVANE_HOME_PAGE);
    EXPECT_EQ(RegText(kUninstallKey, "HelpLink"), PELVANE_FEEDBACK_PAGE);
    EXPECT_EQ(RegNumber(kUninstallKey, "NoModify"), 1u);
    EXPECT_EQ(RegNumber(kUninstallKey, "NoRepair"), 1u);
    const std::optional<DWORD> size = RegNumber(kUninstallKey, "EstimatedSize");
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(*size, 100u) << "kilobytes, the program included";
    const std::string programs = StartMenuPrograms();
    ASSERT_FALSE(programs.empty());
    EXPECT_TRUE(Exists(programs + "\\Pelvane.lnk")) << "one shortcut at the top of the Start menu";
    EXPECT_FALSE(Exists(programs + "\\Pelvane")) << "and no folder";

    {
        // The program is killed inside its own scope, so no copy is running when Uninstall removes
        // its files.
        PelvaneProcess pelvane;
        ASSERT_TRUE(pelvane.Start(folder));
        ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
        ExpectDataFoldersBeside(folder);
        pelvane.Kill();
    }
    Uninstall(folder);
    EXPECT_FALSE(Exists(folder + "\\Pelvane.exe"));
    EXPECT_FALSE(Exists(folder + "\\uninstall.exe"));
    EXPECT_FALSE(Exists(folder + "\\Skin\\SkinMgr1.png"));
    EXPECT_FALSE(Exists(programs + "\\Pelvane.lnk"));
    EXPECT_TRUE(Exists(folder + "\\config\\弹窗管理.zqx")) << "a silent uninstall keeps the rules";
}

// The order of steps matters. A first run creates the table the rule goes into, autostart is
// written to config.ini before the /S start that registers it, and Task Manager's mark is set
// before uninstalling. The reinstall then proves the kept table is used.
TEST(Installer, UninstallEndsARunningCopyRemovesAutostartAndKeepsTheRulesForTheNextInstall) {
    TempFolder base("pelvane-setup");
    const std::string folder = base / "Pelvane";
    Install(folder);
    {
        PelvaneProcess first;
        ASSERT_TRUE(first.Start(folder));
        ASSERT_NE(first.WaitForStartUp(), nullptr);
        first.Kill();
    }
    const std::string table = folder + "\\config\\弹窗管理.zqx";
    ASSERT_TRUE(OpenTable(table, kTablePassword));
    ASSERT_TRUE(AddRecord({FieldValue(std::string("弹窗规则")), FieldValue(std::string("每日新闻")),
                           FieldValue(std::string()), FieldValue(std::string()), FieldValue(std::string()),
                           FieldValue(std::string("保留的规则")), FieldValue(int32_t{0})}));
    CloseAllTables();
    // Written straight into the ini while no copy is running, so the next start reads autostart as
    // on.
    ASSERT_TRUE(::WritePrivateProfileStringA("常规设置", "开机自动启动", "1", (folder + "\\config\\config.ini").c_str()));

    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(folder, "/S"));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr);
    ASSERT_TRUE(RegText(kRunKey, "Pelvane").has_value()) << "autostart is on";
    // A value written in the form Task Manager uses for a disabled entry; the uninstaller must
    // delete it together with the Run value.
    const BYTE disabled[12] = {3, 0, 0, 0, 0x10, 0x2c, 0x5e, 0x1d, 0x6b, 0x3f, 0xdb, 0x01};
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, kApprovedKey, "Pelvane", REG_BINARY, disabled, sizeof disabled),
              ERROR_SUCCESS)
        << "disabled in Task Manager";

    Uninstall(folder);
    DWORD exitCode = 1;
    EXPECT_TRUE(pelvane.WaitForExit(0, &exitCode)) << "the uninstaller ended Pelvane";
    EXPECT_EQ(exitCode, 0u) << "by its own exit, not by termination";
    EXPECT_FALSE(RegText(kRunKey, "Pelvane").has_value()) << "deleted after Pelvane's exit wrote it again";
    EXPECT_NE(::RegGetValueA(HKEY_CURRENT_USER, kApprovedKey, "Pelvane", RRF_RT_ANY, nullptr, nullptr, nullptr),
              ERROR_SUCCESS)
        << "Task Manager's mark goes with it";
    EXPECT_FALSE(Exists(folder + "\\Pelvane.exe"));
    EXPECT_FALSE(Exists(folder + "\\添加规则说明.txt"));
    // config and log stay behind, which is what lets the reinstall below find the kept rule.
    EXPECT_TRUE(FolderExists(folder + "\\config"));
    EXPECT_TRUE(FolderExists(folder + "\\log"));

    // Reinstalled into the same folder; the started copy is killed before the table is opened
    // here.
    Install(folder);
    {
        PelvaneProcess again;
        ASSERT_TRUE(again.Start(folder, "/S"));
        ASSERT_NE(again.WaitForStartUp(), nullptr);
        again.Kill();
    }
    ASSERT_TRUE(OpenTable(table, kTablePassword)) << "the new install starts on the old rule table";
    EXPECT_EQ(RecordCount(), 1);
    EXPECT_EQ(ReadField(2), FieldValue(std::string("每日新闻")));
    EXPECT_EQ(ReadField(6), FieldValue(std::string("保留的规则")));
    CloseAllTables();
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kRunKey, "Pelvane");
    Uninstall(folder);
}

// Search state for MessageBoxOf: the owning process id, and the dialog found.
struct FoundWindow {
    DWORD processId;
    HWND found;
};

// The message box of the given process, once its text is in place.
HWND MessageBoxOf(DWORD processId) {
    // A captureless lambda converts to the plain callback pointer that EnumWindows takes, so the
    // search state travels through LPARAM.
    FoundWindow search{processId, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) {
            auto* s = reinterpret_cast<FoundWindow*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            // Sixteen characters hold the dialog class "#32770" with room to spare; longer class
            // names are cut and so never match.
            char name[16] = {};
            ::GetClassNameA(hwnd, name, sizeof name);
            if (owner != s->processId || std::string(name) != "#32770" || !::IsWindowVisible(hwnd)) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // A box found before its text is set counts as not found, so the caller's WaitUntil polls
    // again instead of reading an empty message.
    return search.found && !MessageBoxText(search.found).empty() ? search.found : nullptr;
}

// Started by Wine's loader under a Western Unix locale, which decides a Wine process's code page
// (the Windows environment's LC_ALL does not reach it); /NCRC because the manifest's patch breaks
// the installer's checksum.
TEST(Installer, OnAnotherCodePageSaysWhatToChangeAndInstallsNothing) {
    const std::string western = Env("PELVANE_WESTERN_SETUP_EXE");
    ASSERT_TRUE(Exists(western)) << "PELVANE_WESTERN_SETUP_EXE: " << western;
    TempFolder base("pelvane-code-page");
    const std::string target = base / "Pelvane";
    // Z: is Wine's mapping of the Unix root, so the Windows side can run /usr/bin/env, which sets
    // LC_ALL for the wine command it starts.
    std::string command = "Z:\\usr\\bin\\env LC_ALL=en_US.UTF-8 wine \"" + western + "\" /NCRC /D=" + target;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    const KernelHandle launcher(info.hProcess);
    const KernelHandle launcherThread(info.hThread);

    // The started process is env running wine, not the installer, so the installer's own process
    // is found by its full image path and waited on separately.
    std::vector<DWORD> setups;
    ASSERT_TRUE(WaitUntil([&] { return !(setups = ProcessesOf(western)).empty(); }, 30000));
    const KernelHandle setup(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, setups.front()));
    ASSERT_TRUE(setup);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = MessageBoxOf(setups.front())) != nullptr; }, 30000));
    const std::string text = MessageBoxText(box);
    // Both the Chinese and the English guidance must appear; each fragment is checked separately
    // so a failure names it.
    for (const char* part : {"当前的代码页是 1252", "中文(简体，中国)", "Beta 版: 使用 Unicode UTF-8 提供全球语言支持",
                             "this system uses code page 1252", "language for non-Unicode programs to Chinese (Simplified"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin: " << text;
    }
    // Dismissing the box lets the installer quit. It must exit with code 3 and leave neither the
    // target folder nor an uninstall entry.
    PressButton(box, IDOK);
    ASSERT_EQ(::WaitForSingleObject(setup.Get(), kInstallerBound), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(setup.Get(), &exitCode);
    EXPECT_EQ(exitCode, 3u);
    EXPECT_FALSE(Exists(target));
    EXPECT_FALSE(UninstallKeyExists());
}

// Search state for DialogOf: the installer's process id, a window to skip, and the dialog found.
struct SetupWindows {
    DWORD processId;
    HWND exclude;
    HWND found;
};

// A visible top-level dialog of the installer other than `exclude`.
HWND DialogOf(DWORD processId, HWND exclude) {
    SetupWindows search{processId, exclude, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) {
            auto* s = reinterpret_cast<SetupWindows*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            char name[16] = {};
            ::GetClassNameA(hwnd, name, sizeof name);
            // Skipping `exclude` lets a caller look for a message box while the wizard, itself a
            // visible #32770 dialog of the same process, is also open.
            if (owner != s->processId || hwnd == s->exclude || std::string(name) != "#32770" ||
                !::IsWindowVisible(hwnd)) {
                return TRUE;
            }
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Searches every descendant, not only direct children, and matches only visible windows, so hidden
// controls with the same id are passed over.
HWND DescendantWithId(HWND parent, int id) {
    std::pair<int, HWND> search{id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM param) {
            auto* s = reinterpret_cast<std::pair<int, HWND>*>(param);
            if (::GetDlgCtrlID(hwnd) != s->first || !::IsWindowVisible(hwnd)) return TRUE;
            s->second = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// The directory page as a user meets it: a folder it refuses gets a message, and the page stays.
TEST(Installer, TheDirectoryPageRefusesAFolderTheCodePageCannotSpellOrTheUserCannotWrite) {
    const std::string setupExe = Env("PELVANE_SETUP_EXE");
    TempFolder base("pelvane-directory-page");
    const std::string locked = base / "只读";
    ASSERT_TRUE(::CreateDirectoryA(locked.c_str(), nullptr));
    const ImmutableFolder readOnly(locked);
    ASSERT_TRUE(readOnly.Set());

    std::string command = "\"" + setupExe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(
        ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    const KernelHandle setup(info.hProcess);
    const KernelHandle setupThread(info.hThread);
    // A failed step leaves the wizard waiting for a user.
    const struct EndSetup {
        HANDLE process;
        ~EndSetup() {
            if (::WaitForSingleObject(process, 0) == WAIT_TIMEOUT) ::TerminateProcess(process, 1);
        }
    } endSetup{setup.Get()};
    HWND wizard = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (wizard = DialogOf(info.dwProcessId, nullptr)) != nullptr; }, 60000));
    ::PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // past the welcome page
    constexpr int kFolderEdit = 1019;
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = DescendantWithId(wizard, kFolderEdit)) != nullptr; }, 30000));

    // Each folder the page must refuse, with a fragment of the message it must show. The paths are
    // wide because the first one cannot be spelled in the ANSI code page.
    const struct {
        std::wstring folder;
        const char* told;
    } refused[] = {
        {Widen(base.Path()) + L"\\Pel\u0151vane", "代码页 936"},  // "ő" (U+0151) has no GBK code
        {Widen(locked) + L"\\Pelvane", "不能写入这个文件夹"},
        {Widen(locked), "不能写入这个文件夹"},
    };
    // For each folder the test types the path, posts Next, waits for a second dialog besides the
    // wizard, checks its text, dismisses it, and confirms the wizard is still on the directory
    // page.
    for (const auto& folder : refused) {
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.folder.c_str()));
        ::PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = DialogOf(info.dwProcessId, wizard)) != nullptr; }, 30000))
            << folder.told;
        EXPECT_NE(MessageBoxText(box).find(folder.told), std::string::npos) << MessageBoxText(box);
        PressButton(box, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return DialogOf(info.dwProcessId, wizard) == nullptr; }, 10000));
        EXPECT_EQ(DescendantWithId(wizard, kFolderEdit), edit) << "still on the directory page";
        // Only the locked folder itself existed beforehand, so for the other paths any existence
        // would mean the installer created something. For example, locked\Pelvane must be absent
        // while locked must be present.
        EXPECT_EQ(::GetFileAttributesW(folder.folder.c_str()) != INVALID_FILE_ATTRIBUTES,
                  folder.folder == Widen(locked))
            << "nothing made";
    }

    ::PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // After Cancel the installer must exit within kInstallerBound and leave no uninstall entry.
    ASSERT_EQ(::WaitForSingleObject(setup.Get(), kInstallerBound), WAIT_OBJECT_0);
    EXPECT_FALSE(UninstallKeyExists());
}

// Upgrades leave an install behind when they fail half-way: removed after each test, so that the
// next one starts without an uninstall entry to upgrade.
class Upgrade : public ::testing::Test {
protected:
    // The location is read before uninstalling, because the quiet uninstall deletes the key.
    // Leftover program processes in that folder are then ended and any remains of the key are
    // deleted, whatever the uninstaller managed; with no entry there is nothing to do.
    void TearDown() override {
        const std::optional<std::string> folder = RegText(kUninstallKey, "InstallLocation");
        if (!folder) return;
        // The exit code is ignored. A missing QuietUninstallString skips straight to the wait and
        // the cleanup below.
        if (const std::optional<std::string> quiet = RegText(kUninstallKey, "QuietUninstallString")) RunAndWait(*quiet);
        (void)WaitUntil([] { return !UninstallKeyExists(); }, kInstallerBound);
        for (DWORD id : ProcessesOf(*folder + "\\Pelvane.exe")) EndProcess(id);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kUninstallKey);
    }
};

// An updater's way: the next version's installer, silent and without /D, over a running copy.
TEST_F(Upgrade, ASilentUpgradeOverTheRunningCopyKeepsItsRulesAndStartsItAgain) {
    const std::string next = Env("PELVANE_NEXT_SETUP_EXE");
    ASSERT_TRUE(Exists(next)) << "PELVANE_NEXT_SETUP_EXE: " << next;
    TempFolder base("pelvane-upgrade");
    const std::string folder = base / "Pelvane";
    const std::string exe = folder + "\\Pelvane.exe";
    Install(folder);
    PelvaneProcess running;
    ASSERT_TRUE(running.Start(folder));
    ASSERT_NE(running.WaitForStartUp(), nullptr);
    // Added while the old copy is running; ExpectOnePopupRule later requires it to survive the
    // upgrade.
    AddPopupRule(folder, "升级后还在");

    // No /D is given, so the next installer has to locate the existing install by itself.
    ASSERT_EQ(RunAndWait("\"" + next + "\" /S"), 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(running.WaitForExit(0, &exitCode)) << "the installer ended the running copy first";
    EXPECT_EQ(exitCode, 0u) << "by its own exit";
    EXPECT_EQ(RegText(kUninstallKey, "DisplayVersion"), Env("PELVANE_NEXT_VERSION"));
    EXPECT_EQ(RegText(kUninstallKey, "PelvaneVersion"), Env("PELVANE_NEXT_QUAD"));
    EXPECT_EQ(RegText(kUninstallKey, "InstallLocation"), folder);
    ASSERT_NO_FATAL_FAILURE(ExpectOnePopupRule(folder, "升级后还在"));

    std::vector<DWORD> copies;
    // Exactly one copy must run from the installed exe path; copies elsewhere do not count,
    // because ProcessesOf compares full paths.
    ASSERT_TRUE(WaitUntil([&] { return (copies = ProcessesOf(exe)).size() == 1; }, 30000))
        << "one Pelvane runs again from the same folder; " << copies.size() << " found";
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (main = ::FindWindowA("PelvaneMainWindow", kMainWindowTitle)) != nullptr; },
                          30000));
    EXPECT_FALSE(::IsWindowVisible(main)) << "started with /S, in the tray";

    UninstallQuietly();
    EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(exe).empty(); }, 30000)) << "the uninstaller ended it";
    EXPECT_FALSE(Exists(exe));
}

TEST_F(Upgrade, AnUpgradeWithoutAFolderGoesWhereTheInstalledCopyIs) {
    const std::string next = Env("PELVANE_NEXT_SETUP_EXE");
    ASSERT_TRUE(Exists(next)) << "PELVANE_NEXT_SETUP_EXE: " << next;
    TempFolder base("pelvane-upgrade");
    // A folder name with a space and non-ASCII text, away from the default location.
    const std::string folder = base / "别处 Pelvane";
    char local[MAX_PATH] = {};
    ASSERT_EQ(::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local), S_OK);
    const std::string defaultExe = std::string(local) + "\\Pelvane\\Pelvane.exe";
    // The default target must be absent beforehand, so that its absence after the upgrade shows
    // the upgrade did not go there.
    ASSERT_FALSE(Exists(defaultExe));
    Install(folder);
    {
        PelvaneProcess first;
        ASSERT_TRUE(first.Start(folder));
        ASSERT_NE(first.WaitForStartUp(), nullptr);
        first.Kill();
    }
    AddPopupRule(folder, "别处的规则");
    ASSERT_TRUE(::DeleteFileA((folder + "\\添加规则说明.txt").c_str())) << "so the upgrade must write it again";

    ASSERT_EQ(RunAndWait("\"" + next + "\" /S"), 0);
    EXPECT_TRUE(Exists(folder + "\\添加规则说明.txt")) << "the upgrade landed in the installed folder";
    EXPECT_FALSE(Exists(defaultExe)) << "not in the default one";
    EXPECT_EQ(RegText(kUninstallKey, "InstallLocation"), folder);
    EXPECT_EQ(RegText(kUninstallKey, "DisplayVersion"), Env("PELVANE_NEXT_VERSION"));
    ASSERT_NO_FATAL_FAILURE(ExpectOnePopupRule(folder, "别处的规则"));
    UninstallQuietly();
    EXPECT_FALSE(Exists(folder + "\\Pelvane.exe"));
}

TEST_F(Upgrade, ASilentDowngradeIsRefusedAndLeavesTheNewerCopy) {
    const std::string next = Env("PELVANE_NEXT_SETUP_EXE");
    const std::string setup = Env("PELVANE_SETUP_EXE");
    ASSERT_TRUE(Exists(next)) << "PELVANE_NEXT_SETUP_EXE: " << next;
    TempFolder base("pelvane-downgrade");
    const std::string folder = base / "Pelvane";
    // The newer version goes in first, and its uninstaller's bytes are kept to show that the
    // refused downgrade replaced nothing.
    ASSERT_EQ(RunAndWait("\"" + next + "\" /S /D=" + folder), 0);
    const std::string newer = ReadFileBytes(folder + "\\uninstall.exe");

    // Run without /D over the newer install, the older installer must end with exit code 4.
    const long refused = RunAndWait("\"" + setup + "\" /S");
    EXPECT_NE(refused, 0);
    EXPECT_EQ(refused, 4) << "the downgrade's exit code";
    EXPECT_EQ(RegText(kUninstallKey, "DisplayVersion"), Env("PELVANE_NEXT_VERSION"));
    EXPECT_EQ(ReadFileBytes(folder + "\\uninstall.exe"), newer) << "nothing replaced";
    UninstallQuietly();
}

// A folder the installer refuses, silent as in the directory page: a path code page 936 cannot
// spell, and a folder nothing can be written to. Nothing is installed.
TEST(Installer, RefusesAFolderTheCodePageCannotSpellOrTheUserCannotWrite) {
    const std::string setup = Env("PELVANE_SETUP_EXE");
    TempFolder base("pelvane-folders");
    // "ő" (U+0151) has no GBK code.
    const std::wstring unspellable = Widen(base.Path()) + L"\\Pel\u0151vane";
    // A wide command line carries the character the ANSI path cannot. Exit code 5 is the refusal,
    // and the folder must not be created.
    EXPECT_EQ(RunAndWaitWide(L"\"" + Widen(setup) + L"\" /S /D=" + unspellable), 5);
    EXPECT_EQ(::GetFileAttributesW(unspellable.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(UninstallKeyExists());

    const std::string locked = base / "只读";
    ASSERT_TRUE(::CreateDirectoryA(locked.c_str(), nullptr));
    {
        const ImmutableFolder readOnly(locked);
        ASSERT_TRUE(readOnly.Set());
        // Both a subfolder of the locked folder and the locked folder itself must be refused with
        // 5 while the lock is in place.
        EXPECT_EQ(RunAndWait("\"" + setup + "\" /S /D=" + locked + "\\Pelvane"), 5);
        EXPECT_EQ(RunAndWait("\"" + setup + "\" /S /D=" + locked), 5);
    }
    EXPECT_FALSE(Exists(locked + "\\Pelvane"));
    EXPECT_FALSE(Exists(locked + "\\Pelvane.exe"));
    EXPECT_FALSE(UninstallKeyExists());
}

// Windows maps .txt to txtfile (notepad); a bare Wine prefix may lack that mapping. Set for the
// test when missing, removed again at the end.
class TextFileAssociation {
public:
    // Does nothing when .txt already has a key under HKEY_CLASSES_ROOT. Otherwise it sets the
    // key's default value to txtfile and records that it did so.
    TextFileAssociation() {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, ".txt", 0, KEY_READ, &key) == ERROR_SUCCESS) {
            ::RegCloseKey(key);
            return;
        }
        // 8 bytes: the seven characters of txtfile and their terminator.
        added_ = ::RegSetKeyValueA(HKEY_CLASSES_ROOT, ".txt", nullptr, REG_SZ, "txtfile", 8) == ERROR_SUCCESS;
    }
    ~TextFileAssociation() {
        // Only a key this object added is deleted, so an association that already existed is never
        // touched.
        if (added_) ::RegDeleteKeyA(HKEY_CLASSES_ROOT, ".txt");
    }
    TextFileAssociation(const TextFileAssociation&) = delete;
    TextFileAssociation& operator=(const TextFileAssociation&) = delete;

private:
    // True only when the constructor created the .txt key.
    bool added_ = false;
};

TEST(PortableZip, StartsFromTheUnpackedFolderAndTheHelpLabelOpensTheShippedText) {
    // Kept for the whole test, so the shell can resolve the help text to notepad when the label is
    // clicked.
    const TextFileAssociation association;
    const std::string folder = Env("PELVANE_UNPACKED");
    ASSERT_TRUE(Exists(folder + "\\Pelvane.exe")) << "PELVANE_UNPACKED: " << folder;
    ExpectShippedFiles(folder);
    // With no config folder before the start, ExpectDataFoldersBeside below proves the program
    // made its data folders in the unpacked folder.
    ASSERT_FALSE(FolderExists(folder + "\\config")) << "a fresh unpacked folder";

    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.Start(folder));
    HWND main = pelvane.WaitForStartUp();
    ASSERT_NE(main, nullptr);
    ExpectDataFoldersBeside(folder);

    ::PostMessageA(ControlAt(main, MainWindowLayout(), "图形按钮1"), BM_CLICK, 0, 0);
    HWND editor = nullptr;
    // The rule editor opens from the main window's button; its help label is then clicked with a
    // posted button-down and button-up at (5, 5) inside it.
    ASSERT_TRUE(WaitUntil([&] { return (editor = pelvane.VisibleWindow(kPopupRuleWindowClass)) != nullptr; }, 30000));
    HWND label = ControlAt(editor, PopupRuleWindowLayout(), "透明标签2");
    ASSERT_NE(label, nullptr);
    ::PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));

    // FindNotepad fills `found` once a visible window owned by notepad.exe has this fragment in
    // its title.
    TextWindow notepad{"添加规则说明"};
    ASSERT_TRUE(WaitUntil([&] {
        ::EnumWindows(FindNotepad, reinterpret_cast<LPARAM>(&notepad));
        return notepad.found != nullptr;
    }, 60000)) << "the shell opened the help text beside the program";
    // The text is read before notepad is ended; with no Edit child the text is empty and the
    // comparison below fails.
    HWND edit = ::FindWindowExA(notepad.found, nullptr, "Edit", nullptr);
    std::string shown = edit ? EditText(edit) : "";
    // Notepad is ended before the comparison, so a failed expectation still leaves no notepad
    // running.
    EndProcessOf(notepad.found);
    std::string shipped = ReadFileBytes(folder + "\\添加规则说明.txt");
    EXPECT_EQ(shown, shipped) << "notepad shows the shipped GBK text";

    ::PostMessageA(editor, WM_CLOSE, 0, 0);
    // The posted WM_CLOSE must make the rule editor disappear within 30 seconds.
    EXPECT_TRUE(WaitUntil([&] { return pelvane.VisibleWindow(kPopupRuleWindowClass) == nullptr; }, 30000));
}
}  // namespace
