// The platform helpers for real under Wine: INI files, the settings file beside the program, the
// registry, special folders and the run folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "tests/helpers/wait_until.h"
#include "toolkit/files.h"
#include "toolkit/handles.h"
#include "toolkit/ini_file.h"
#include "toolkit/known_folders.h"
#include "toolkit/registry.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"

namespace {
// GetTempPathA ends the folder with a backslash, so the name can be appended directly; any file
// left over from an earlier run is deleted so every test starts with none.
std::string TempIni(const char* name) {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    const std::string path = std::string(temp) + name;
    ::DeleteFileA(path.c_str());
    return path;
}

// A missing file, a missing key and the same key in another section all read as an empty string.
TEST(Settings, MissingFileAndMissingKeyReadAsEmpty) {
    const std::string ini = TempIni("pelvane-missing.ini");
    EXPECT_EQ(ReadIniText(ini, "常规设置", "开机自动启动"), "");
    ASSERT_TRUE(WriteIniText(ini, "常规设置", "开机自动启动", "1"));
    EXPECT_EQ(ReadIniText(ini, "常规设置", "开机自动启动"), "1");
    EXPECT_EQ(ReadIniText(ini, "常规设置", "不显示托盘图标"), "");
    EXPECT_EQ(ReadIniText(ini, "记录设置", "开机自动启动"), "");
    ::DeleteFileA(ini.c_str());
}

// Each write replaces the file by a rename; values of the same length in the same second must not
// be mistaken for the file read before.
TEST(Settings, EveryReadSeesTheLastWrite) {
    const std::string ini = TempIni("pelvane-rewrites.ini");
    // Repeats and equal lengths ("3" then "2") check that no stale copy of the file is served
    // back.
    for (const char* value : {"1", "2", "3", "2", "22", "", "1"}) {
        ASSERT_TRUE(WriteIniText(ini, "记录数量", "窗口数量", value));
        EXPECT_EQ(ReadIniText(ini, "记录数量", "窗口数量"), value);
        char seen[64] = {};
        ::GetPrivateProfileStringA("记录数量", "窗口数量", "\x01", seen, sizeof seen, ini.c_str());
        EXPECT_STREQ(seen, value) << "as another reader sees it";
    }
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(ini, bytes));
    // After all the writes the file holds only the last value, with CRLF and no extra lines.
    EXPECT_EQ(bytes, "[记录数量]\r\n窗口数量=1\r\n");
    ::DeleteFileA(ini.c_str());
}

// While another handle keeps the file open the rename cannot happen: the write fails and the old
// file stays whole, with no temporary file left beside it.
TEST(Settings, AWriteThatCannotReplaceTheFileLeavesItWhole) {
    const std::string ini = TempIni("pelvane-held.ini");
    ASSERT_TRUE(WriteWholeFile(ini, "[a]\r\nk=1\r\n\r\n"));
    {
        // The sharing mode leaves out FILE_SHARE_DELETE, so while this handle is open the file
        // cannot be replaced by a rename.
        const FileHandle held(::CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_FALSE(WriteIniText(ini, "a", "k", "2"));
    }
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(ini, bytes));
    EXPECT_EQ(bytes, "[a]\r\nk=1\r\n\r\n");
    // A failed write must not leave a ".tmp" file beside the INI file.
    EXPECT_FALSE(FileExists(ini + ".tmp"));
    ASSERT_TRUE(WriteIniText(ini, "a", "k", "2")) << "once it is closed";
    EXPECT_EQ(ReadIniText(ini, "a", "k"), "2");
    ::DeleteFileA(ini.c_str());
}

// GetPrivateProfileStringA drops blanks around a value, so "key= 1" in the file reads as "1".
TEST(Settings, OnlyExactlyOneIsOn) {
    // IsSettingOn reads the file beside the executable: give this test program one.
    const std::string config = RunPath("\\config");
    (void)CreateFolder(config);
    // Only the exact text "1" counts as on; "01", "1.0", "true", "yes" and "" are all off.
    for (const auto& [value, on] : std::initializer_list<std::pair<const char*, bool>>{
             {"1", true}, {"0", false}, {"true", false}, {"yes", false}, {"", false}, {"01", false}, {"1.0", false}}) {
        ASSERT_TRUE(WriteSetting("常规设置", "主窗口置顶", value));
        EXPECT_EQ(IsSettingOn("常规设置", "主窗口置顶"), on) << "'" << value << "'";
    }
    ::DeleteFileA(SettingsPath().c_str());
    ::RemoveDirectoryA(config.c_str());
}

TEST(SpecialFolders, EnvironmentCodesReadTheirVariables) {
    ::SetEnvironmentVariableA("USERPROFILE", "C:\\users\\测试");
    // As the assertions show, code 21 reads USERPROFILE, code 16 the temp variable, and each code
    // also has a label.
    const SpecialFolder profile = SpecialFolderPath(21);
    EXPECT_EQ(profile.path, "C:\\users\\测试");
    EXPECT_EQ(profile.label, "当前用户目录");
    char temp[MAX_PATH] = {};
    ::GetEnvironmentVariableA("temp", temp, sizeof temp);
    EXPECT_EQ(SpecialFolderPath(16).path, temp);
    EXPECT_EQ(SpecialFolderPath(23).label, "APPDATA目录");
}

TEST(SpecialFolders, ShellFoldersComeFromTheRegistryWithVariablesExpanded) {
    HKEY key = nullptr;
    // RegCreateKeyA opens the key or creates it; Desktop is stored as REG_EXPAND_SZ so that code 3
    // must expand %SystemDrive%, and NetHood is deleted so that code 14 finds nothing and returns
    // its fixed text.
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", &key),
              ERROR_SUCCESS);
    const char desktop[] = "%SystemDrive%\\桌面";
    ASSERT_EQ(
        ::RegSetValueExA(key, "Desktop", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(desktop), sizeof desktop),
        ERROR_SUCCESS);
    ::RegDeleteValueA(key, "NetHood");
    ::RegCloseKey(key);

    char drive[16] = {};
    ::GetEnvironmentVariableA("SystemDrive", drive, sizeof drive);
    EXPECT_EQ(SpecialFolderPath(3).path, std::string(drive) + "\\桌面");
    EXPECT_EQ(SpecialFolderPath(3).label, "系统桌面");
    EXPECT_EQ(SpecialFolderPath(14).path, "未找到");
}

TEST(SpecialFolders, ACodeOutOfRangeTellsTheUserAndGivesNothing) {
    // The message box blocks this thread; a second thread answers it.
    std::thread answer([] {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = ::FindWindowA("#32770", "信息")) != nullptr; }, 5000)) {
            ADD_FAILURE() << "no message box";
            return;
        }
        char text[128] = {};
        ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        EXPECT_STREQ(text, "取特定目录提供的参数错误");
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    // Code 24 shows the message box, and once it is answered both path and label come back empty.
    const SpecialFolder none = SpecialFolderPath(24);
    answer.join();
    EXPECT_EQ(none.path, "");
    EXPECT_EQ(none.label, "");
}

TEST(RegistryText, ReadsStringValuesAsStoredAndNothingElse) {
    constexpr char kKey[] = "Software\\PelvaneTests\\Registry";
    HKEY raw = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, kKey, &raw), ERROR_SUCCESS);
    const RegKeyHandle created(raw);
    // A DWORD value is not text, so it reads as nullopt.
    const DWORD number = 7;
    ::RegSetValueExA(raw, "number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    // Stored with no terminator, the value still reads back as exactly "abc".
    const char unterminated[] = {'a', 'b', 'c'};
    ::RegSetValueExA(raw, "unterminated", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated), sizeof unterminated);
    // An expandable string comes back as stored, with the variable unexpanded.
    const char expandable[] = "%SystemDrive%\\主页";
    ::RegSetValueExA(raw, "expandable", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable), sizeof expandable);
    ASSERT_TRUE(WriteRegistryText(raw, "text", "http://主页.example/"));
    ASSERT_TRUE(WriteRegistryText(raw, "empty", ""));

    const RegKeyHandle key = OpenUserKey(kKey, KEY_QUERY_VALUE);
    ASSERT_TRUE(key);
    const struct {
        const char* name;
        std::optional<std::string> value;
    } cases[] = {
        {"text", "http://主页.example/"}, {"empty", ""},
        {"unterminated", "abc"},          {"expandable", expandable},
        {"number", std::nullopt},         {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadRegistryValue(key.Get(), c.name), c.value) << c.name;
        // ReadRegistryText gives the same result as ReadRegistryValue, with "" where that returns
        // nullopt.
        EXPECT_EQ(ReadRegistryText(key.Get(), c.name), c.value.value_or("")) << c.name;
    }
    // OpenUserKey on a key that does not exist yields a handle that tests false.
    EXPECT_FALSE(OpenUserKey("Software\\PelvaneTests\\NoSuchKey", KEY_QUERY_VALUE));
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
}

TEST(RunFolder, IsTheFolderOfThisProgram) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    // The folder, a backslash and the file name together make the module path reported by
    // GetModuleFileNameA.
    EXPECT_EQ(RunFolder() + "\\" + ExeFileName(), path);
    EXPECT_EQ(RunPath("\\config"), RunFolder() + "\\config");
    EXPECT_EQ(ExeFileName(), "toolkit_win_tests.exe");
}
}  // namespace
