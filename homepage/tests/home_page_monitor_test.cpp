// The home-page monitor under Wine: the real registry of the test prefix, browser settings files
// in a user profile folder made for the test, and the count and log beside this test program.
#include "homepage/home_page_monitor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/run_folder.h"
#include "app/settings.h"
#include "toolkit/ini_file.h"
#include "toolkit/settings_file.h"
#include "homepage/home_page_stores.h"
#include "homepage/home_pages.h"
#include "logs/log_tables.h"
#include "store/table_store.h"
#include "tests/e2e/pelvane_process.h"
#include "toolkit/files.h"
#include "windows/form_builder.h"

namespace {
// Registry places under HKEY_CURRENT_USER that the monitor works on: the Start Page value, a
// browser key holding a base64 home page, and that key's parent. SetUp and TearDown delete the
// parent whole, so no test sees another test's browser values.
constexpr char kIeKey[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char k360Key[] = "Software\\360\\360se3";
constexpr char k360Root[] = "Software\\360";
// The second preset's address is the locked page in most tests. kPresetHomePages[1].base64 is what
// the browser key must end up holding for it.
const std::string kPreset2(kPresetHomePages[1].address);

// Reads a REG_SZ value as text. RRF_RT_REG_SZ makes any other type fail, so a REG_DWORD reads as
// nullopt, just as a missing value or key does; text longer than the 1024-byte buffer also gives
// nullopt.
std::optional<std::string> RegistryText(const char* subKey, const char* name) {
    char value[1024] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, subKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(value);
}

// Writes the bytes exactly as given, so a test can store text without its terminator or a value of
// another type. The ASSERT only ends this helper, not the test.
void SetRegistryBytes(const char* subKey, const char* name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, subKey, &key), ERROR_SUCCESS);
    EXPECT_EQ(::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                               static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
}

// Stores the text with its terminating NUL, size()+1 bytes; for example "ab" is written as three
// bytes.
void SetRegistryText(const char* subKey, const char* name, const std::string& text) {
    SetRegistryBytes(subKey, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

// Removes only the value and keeps the key, so the next Tick meets a key without a Start Page.
void DeleteStartPage() { ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kIeKey, "Start Page"); }

class HomePageMonitorTest : public ::testing::Test {
protected:
    // USERPROFILE points at the test's own folder, so the browser settings files the monitor finds
    // are those made by InstallBrowserIni. The config and log folders beside the test program
    // start empty, holding only the settings template and empty log tables.
    void SetUp() override {
        ASSERT_FALSE(profile_.Path().empty());
        ::SetEnvironmentVariableA("USERPROFILE", profile_.Path().c_str());
        ::RegDeleteTreeA(HKEY_CURRENT_USER, k360Root);
        RemoveTree(RunPath("\\config"));
        RemoveTree(RunPath("\\log"));
        ASSERT_TRUE(CreateFolder(RunPath("\\config")));
        ASSERT_TRUE(CreateFolder(RunPath("\\log")));
        ASSERT_TRUE(WriteSettingsTemplate(SettingsPath()));
        CreateLogTablesIfMissing(RunFolder());
        // The edit control's text is what Tick passes as the locked page, and the static control
        // is the label that count_ writes on. Nothing shows the count at start-up here, so the
        // label stays empty until the first counted action.
        lockedPage_.Reset(::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 300, 24, nullptr, nullptr, nullptr, {}));
        countLabel_.Reset(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 80, 24, nullptr, nullptr, nullptr, {}));
        ASSERT_TRUE(lockedPage_ && countLabel_);
        count_ = ActionCount(countLabel_.Get());
    }

    // Open tables are closed before the log folder is removed, and the browser keys go, so no
    // state passes to the next test. The Start Page value is not reset here; each test sets or
    // deletes it itself.
    void TearDown() override {
        CloseAllTables();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, k360Root);
        RemoveTree(RunPath("\\config"));
        RemoveTree(RunPath("\\log"));
    }

    void Lock(const std::string& page) const { ::SetWindowTextA(lockedPage_.Get(), page.c_str()); }
    // One pass of the monitor, with the edit control's text as the locked page and count_ as the
    // count it adds to.
    void Tick() { HomePageMonitorTick(ControlText(lockedPage_.Get()), count_); }

    std::string CountLabel() const {
        char text[64] = {};
        ::GetWindowTextA(countLabel_.Get(), text, sizeof text);
        return text;
    }

    // Path of a browser's settings file: Application Data, then the browser's folder, then
    // <browser>.ini, all under the test profile.
    std::string BrowserIni(const char* browser) const {
        return profile_ / ("Application Data\\" + std::string(browser) + "\\" + browser + ".ini");
    }

    // A browser that is installed: its settings file with a home page and a setting of its own.
    void InstallBrowserIni(const char* browser) const {
        const std::string appData = profile_ / "Application Data";
        // The second browser that is installed finds this folder already made.
        ASSERT_TRUE(FolderExists(appData) || CreateFolder(appData));
        ASSERT_TRUE(CreateFolder(appData + "\\" + browser));
        ASSERT_TRUE(WriteWholeFile(BrowserIni(browser), "[option]\r\nHomePage=http://old.example/\r\nTabs=1\r\n"));
    }

    // Field 2 of each home-page log record, in record order. AppendLogRecord stores only the time
    // and the replaced start page for this kind, so this is that page. A log table that does not
    // open gives an empty list.
    static std::vector<std::string> LoggedPages() {
        std::vector<std::string> pages;
        const std::string path = RunPath(LogOf(LogKind::HomePage).file);
        if (!OpenTable(path)) return pages;
        GoToFirstRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            pages.push_back(ReadText(2));
            (void)SkipRecords(1);
        }
        CloseTable(path);
        return pages;
    }

    static std::string StoredCount() { return ReadSetting("记录数量", "主页数量"); }

    // "主页测试" in the name: the profile path is GBK, as it is for many users.
    TempFolder profile_{"主页测试"};
    // Its text is the locked page that Tick reads.
    WindowHandle lockedPage_;
    // count_ shows its value here and CountLabel reads it back.
    WindowHandle countLabel_;
    // Holds the count between ticks. It starts empty rather than at the stored count, and the
    // first counted action makes it "1".
    ActionCount count_;
};

// Two browsers are installed, the browser key holds an old encoded page, and the start page is
// changed. One tick restores the start page, rewrites HomePage in both ini files while keeping
// Tabs, and stores the preset's own base64. It also counts and logs the replaced page once. A
// second tick finds nothing to restore.
TEST_F(HomePageMonitorTest, AChangedPresetIsSetBackInEveryInstalledBrowserCountedAndLogged) {
    InstallBrowserIni("360se");
    InstallBrowserIni("TheWorld");
    SetRegistryText(k360Key, "homepage", "aHR0cDovL29sZC5leGFtcGxlLw==");
    Lock(kPreset2);
    SetRegistryText(kIeKey, "Start Page", "http://other.example/");

    Tick();

    EXPECT_EQ(RegistryText(kIeKey, "Start Page"), kPreset2);
    for (const char* browser : {"360se", "TheWorld"}) {
        EXPECT_EQ(ReadIniText(BrowserIni(browser), "option", "HomePage"), kPreset2) << browser;
        EXPECT_EQ(ReadIniText(BrowserIni(browser), "option", "Tabs"), "1") << browser;
    }
    EXPECT_EQ(RegistryText(k360Key, "homepage"), std::string(kPresetHomePages[1].base64));
    EXPECT_EQ(CountLabel(), "1");
    EXPECT_EQ(StoredCount(), "1");
    EXPECT_EQ(LoggedPages(), std::vector<std::string>{"http://other.example/"});

    Tick();
    EXPECT_EQ(CountLabel(), "1") << "the page is in place again: nothing more to do";
    EXPECT_EQ(LoggedPages().size(), 1u);
}

// With the Start Page value gone, the tick creates it. No browser is installed, so no Application
// Data folder appears. The browser key that lacks its home-page value does not get one, and the
// missing page is logged as empty text.
TEST_F(HomePageMonitorTest, OnlyTheStartPageIsCreatedWhenMissing) {
    Lock(kPreset2);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kIeKey);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kIeKey);
    ASSERT_EQ(RegistryText(kIeKey, "Start Page"), std::nullopt);
    // The 360se key without its home-page value: the value is only ever updated.
    SetRegistryText(k360Key, "version", "3");

    Tick();

    EXPECT_EQ(RegistryText(kIeKey, "Start Page"), kPreset2);
    EXPECT_FALSE(FolderExists(profile_ / "Application Data"));
    EXPECT_EQ(RegistryText(k360Key, "homepage"), std::nullopt);
    EXPECT_EQ(CountLabel(), "1");
    EXPECT_EQ(LoggedPages(), std::vector<std::string>{""});
}

// Each case first deletes the value, then writes raw bytes, so every case is one restore and the
// count rises by one each time, from 1 to 6. A non-text value is logged as empty text, and text
// stored without a terminator is logged whole.
TEST_F(HomePageMonitorTest, AnyStartPageButTheExactLockedTextIsSetBack) {
    const struct {
        const char* what;
        DWORD type;
        std::string bytes;  // stored as they are; empty type 0: no value at all
        std::string logged;
    } cases[] = {
        {"letter case", REG_SZ, "HTTP://CN.BING.EXAMPLE/?FORM=PELVHP" + std::string(1, '\0'),
         "HTTP://CN.BING.EXAMPLE/?FORM=PELVHP"},
        {"missing value", 0, "", ""},
        {"empty text", REG_SZ, std::string(1, '\0'), ""},
        {"not text", REG_DWORD, std::string("\x01\x00\x00\x00", 4), ""},
        {"no terminator", REG_SZ, "http://other.example/", "http://other.example/"},
        {"trailing space", REG_SZ, kPreset2 + " " + std::string(1, '\0'), kPreset2 + " "},
    };
    Lock(kPreset2);
    int count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteStartPage();
        if (c.type != 0) SetRegistryBytes(kIeKey, "Start Page", c.type, c.bytes);
        Tick();
        EXPECT_EQ(RegistryText(kIeKey, "Start Page"), kPreset2);
        EXPECT_EQ(CountLabel(), std::to_string(++count));
        ASSERT_FALSE(LoggedPages().empty());
        EXPECT_EQ(LoggedPages().back(), c.logged);
    }
}

// Stored without its terminator but equal in text to the locked page, the value needs no restore.
// No count is shown, nothing is logged, and ReadStartPage still returns the page.
TEST_F(HomePageMonitorTest, TheLockedPageStoredWithoutTerminatorIsLeftAlone) {
    Lock(kPreset2);
    SetRegistryBytes(kIeKey, "Start Page", REG_SZ, kPreset2);
    Tick();
    EXPECT_EQ(CountLabel(), "");
    EXPECT_TRUE(LoggedPages().empty());
    EXPECT_EQ(ReadStartPage(), kPreset2);
}

// The recording switch at "1" stops only the count and the log. The start page and the installed
// browser's ini are still restored, the label stays empty, and the stored count keeps the
// template's "0".
TEST_F(HomePageMonitorTest, WithRecordingOffThePageIsSetBackWithoutCountOrLog) {
    ASSERT_TRUE(WriteSetting("记录设置", "不记录保护主页次数", "1"));
    InstallBrowserIni("TheWorld");
    Lock(kPreset2);
    SetRegistryText(kIeKey, "Start Page", "http://other.example/");
    Tick();
    EXPECT_EQ(RegistryText(kIeKey, "Start Page"), kPreset2);
    EXPECT_EQ(ReadIniText(BrowserIni("TheWorld"), "option", "HomePage"), kPreset2);
    EXPECT_EQ(CountLabel(), "");
    EXPECT_EQ(StoredCount(), "0") << "as the settings template has it";
    EXPECT_TRUE(LoggedPages().empty());
}

// The browser key first holds an empty value, so it exists and is updated. For a page of the
// user's own, its base64 is computed rather than taken from the preset table. The count runs on
// across both cases, reaching 2.
TEST_F(HomePageMonitorTest, APageOfTheUsersOwnIsProtectedLikeAPreset) {
    InstallBrowserIni("360se");
    InstallBrowserIni("TheWorld");
    SetRegistryText(k360Key, "homepage", "");
    const struct {
        std::string page;
        const char* base64;
    } cases[] = {
        // "首页" is stored as its GBK bytes.
        {"http://mine.example/首页?q=1", "aHR0cDovL21pbmUuZXhhbXBsZS/K19KzP3E9MQ=="},
        {"about:blank", "YWJvdXQ6Ymxhbms="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Lock(c.page);
        SetRegistryText(kIeKey, "Start Page", "http://other.example/");
        Tick();
        EXPECT_EQ(RegistryText(kIeKey, "Start Page"), c.page);
        EXPECT_EQ(ReadIniText(BrowserIni("360se"), "option", "HomePage"), c.page);
        EXPECT_EQ(ReadIniText(BrowserIni("TheWorld"), "option", "HomePage"), c.page);
        EXPECT_EQ(RegistryText(k360Key, "homepage"), std::string(c.base64));
    }
    EXPECT_EQ(CountLabel(), "2");
    EXPECT_EQ(LoggedPages(), (std::vector<std::string>{"http://other.example/", "http://other.example/"}));
}

// An empty edit control locks nothing. The changed start page and the browser's HomePage stay as
// they were, and nothing is counted or logged.
TEST_F(HomePageMonitorTest, NothingLockedNothingDone) {
    InstallBrowserIni("TheWorld");
    SetRegistryText(kIeKey, "Start Page", "http://other.example/");
    Tick();
    EXPECT_EQ(RegistryText(kIeKey, "Start Page"), "http://other.example/");
    EXPECT_EQ(ReadIniText(BrowserIni("TheWorld"), "option", "HomePage"), "http://old.example/");
    EXPECT_EQ(CountLabel(), "");
    EXPECT_TRUE(LoggedPages().empty());
}
}  // namespace
