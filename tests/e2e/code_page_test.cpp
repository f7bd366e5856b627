// The code page at start: on a Windows whose ANSI code page is not 936 Pelvane says what to change
// and ends before it creates anything; on Windows 11 its manifest gives it code page 936 anyway.
// The code page of a Wine process follows its Unix locale.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/code_page_check.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/wait_until.h"

namespace {
bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::set<std::string> FolderEntries(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found{};
    const FindHandle find(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!find) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.insert(name);
    } while (::FindNextFileA(find.Get(), &found));
    return names;
}

// A copy of the built program whose manifest names `locale` (five characters) instead of zh-CN.
// Windows before build 20348 ignores a locale name there and runs the program in the system's code
// page; such a copy shows under Wine what those systems do.
bool CopyWithManifestLocale(const std::string& folder, const std::string& locale) {
    std::string bytes = ReadFileBytes(PELVANE_EXE);
    const std::string ours = ">zh-CN</activeCodePage>";
    const size_t at = bytes.find(ours);
    if (at == std::string::npos || locale.size() != 5) return false;
    bytes.replace(at + 1, locale.size(), locale);
    const FileHandle file(::CreateFileA((folder + "\\Pelvane.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

struct CodePageCase {
    const char* name;
    const char* unixLocale;
    const char* manifestLocale;
    const char* codePage;  // as the message names it
};

class WrongCodePage : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(WrongCodePage, SaysWhatToChangeCreatesNothingAndEndsWithAnErrorCode) {
    const CodePageCase& system = GetParam();
    TempFolder run;
    ASSERT_TRUE(CopyWithManifestLocale(run.Path(), system.manifestLocale));
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.StartInLocale(run.Path(), system.unixLocale));
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = pelvane.MessageBoxWindow()) && !MessageBoxText(box).empty(); }, 20000));

    EXPECT_EQ(WindowText(box), "Pelvane");
    const std::string text = MessageBoxText(box);
    const std::string codePage = system.codePage;
    for (const std::string& part :
         {std::string("需要简体中文（代码页 936）"), "当前的代码页是 " + codePage, std::string("非 Unicode 程序的语言"),
          std::string("中文(简体，中国)"), std::string("Beta 版: 使用 Unicode UTF-8 提供全球语言支持"),
          "this system uses code page " + codePage,
          std::string("language for non-Unicode programs to Chinese (Simplified, China)"),
          std::string("\"Beta: Use Unicode UTF-8 for worldwide language support\"")}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin: " << text;
    }
    EXPECT_EQ(FolderEntries(run.Path()), std::set<std::string>{"Pelvane.exe"}) << "nothing made before the check";

    PressButton(box, IDOK);
    DWORD exitCode = 0;
    ASSERT_TRUE(pelvane.WaitForExit(15000, &exitCode));
    EXPECT_EQ(exitCode, static_cast<DWORD>(kWrongCodePageExit));
    EXPECT_EQ(FolderEntries(run.Path()), std::set<std::string>{"Pelvane.exe"}) << "nor after it";
}

INSTANTIATE_TEST_SUITE_P(Systems, WrongCodePage,
                         ::testing::Values(CodePageCase{"Western", "en_US.UTF-8", "en-US", "1252"},
                                           CodePageCase{"PlainC", "C", "en-US", "1252"},
                                           CodePageCase{"Utf8Beta", "en_US.UTF-8", "UTF-8", "65001"}),
                         [](const ::testing::TestParamInfo<CodePageCase>& param) { return param.param.name; });

TEST(CodePage, TheManifestGivesCodePage936OnAWesternSystem) {
    TempFolder run;
    PelvaneProcess pelvane;
    ASSERT_TRUE(pelvane.StartInLocale(run.Path(), "en_US.UTF-8"));
    ASSERT_NE(pelvane.WaitForStartUp(), nullptr) << "no message: it starts as usual";
    EXPECT_TRUE(Exists(run / "config\\弹窗管理.zqx")) << "its GBK file names are spelled right";
    pelvane.Kill();
}
}  // namespace
