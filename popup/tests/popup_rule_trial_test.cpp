// The popup rule editor's "测试规则" under Wine: the rule in the boxes tried on real windows of
// another process, which stay as they are.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/monitor_state_table.h"
#include "popup/popup_rule_list.h"
#include "popup/popup_rule_table.h"
#include "popup/popup_rule_window.h"
#include "tests/helpers/helper_process.h"
#include "toolkit/run_folder.h"
#include "windows/popup_rule_window_layout.h"
#include "windows/tests/rule_editor_driver.h"
#include "windows/tests/rule_editor_test_support.h"

namespace {
// Caption of every message the trial shows.
constexpr char kNotice[] = "温馨提示：";
constexpr char kTry[] = "测试规则_按钮";
// The editor's window class, its layout and the name of its rule list, for the shared editor
// driver.
const EditorUnderTest kEditor{kPopupRuleWindowClass, PopupRuleWindowLayout(), "窗口监控管理_超级列表框"};

// What the user types; an empty process or size leaves its check box unchecked.
struct Typed {
    std::string title;
    std::string className;
    std::string process;
    std::string size;
    int mode = 0;
};

struct TrialCase {
    const char* what;
    Typed typed;
    std::string message;
};

// Only the four boxes and the mode are set, and the remark stays as it is. A check box is clicked
// only when its state differs from the one wanted.
void Type(const RuleEditorDriver& editor, const Typed& typed) {
    editor.SetText("窗口标题_编辑框", typed.title);
    editor.SetText("窗口类名_编辑框", typed.className);
    editor.SetText("窗口进程_编辑框", typed.process);
    editor.SetText("窗口尺寸_编辑框", typed.size);
    editor.SelectMode(typed.mode);
    for (const auto& [check, wanted] : {std::pair{"添加进程_选择框", !typed.process.empty()},
                                        std::pair{"添加尺寸_选择框", !typed.size.empty()}}) {
        // The reminder asked on the first click is answered "Yes": no more reminders.
        if (editor.Checked(check) != wanted) (void)editor.Click(check, IDYES);
    }
}

class PopupRuleTrialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Ready());
        // The editor opens over an empty rule table, created here if missing.
        CreatePopupRuleTableIfMissing(RunPath(kPopupRuleFile));
        ASSERT_TRUE(host_.Built());
    }

    void Edit(const std::function<void(RuleEditorDriver&)>& script) {
        EXPECT_TRUE(RunEditorWith(kEditor, [&] { return RunPopupRuleWindow(host_); }, script));
    }

    // Each case typed and tried in one opening of the editor; the windows stay and nothing is
    // counted, logged or stored.
    void TryEach(const std::vector<TrialCase>& cases, const std::vector<HWND>& windows) {
        // Monitor traces taken before trying; comparing them after each click shows that a trial
        // never touches the running monitor.
        const std::string traces = MonitorTraces();
        Edit([&](RuleEditorDriver& editor) {
            for (const TrialCase& trial : cases) {
                SCOPED_TRACE(trial.what);
                Type(editor, trial.typed);
                EXPECT_EQ(editor.Click(kTry), (SeenMessages{{kNotice, trial.message}}));
                // The windows are still visible after the message, so the trial neither hid nor
                // closed them.
                for (HWND window : windows) EXPECT_TRUE(::IsWindowVisible(window));
                EXPECT_EQ(MonitorTraces(), traces);
                EXPECT_EQ(editor.Rows(), 0) << "trying stores nothing";
            }
        });
    }

    EditorRunFolder folder_{{RunPath(kPopupRuleFile)}};
    StandInMainWindow host_{main_control::kPopupRules, state_field::kPopupOn, kPopupPeriod, LoadPopupRuleList};
};

// How the trial names a window: its title in quotes, then its class, size and the helper's own
// program name.
constexpr char kAd[] = "“试验广告” 类名 TrialAdOne 尺寸 300x200 进程 window_maker.exe";
constexpr char kSized[] = "“尺寸广告” 类名 TrialAdTwo 尺寸 301x200 进程 window_maker.exe";

// The first case shows that the process box names the program to end and is not matched against
// the window's own program, window_maker.exe. A mismatch names the part that differs and the
// actual value in the nearest window: a rule for 300x200 finds 尺寸广告 at 301x200. The last two cases
// give the same refusals that Add gives.
TEST_F(PopupRuleTrialTest, SaysWhatTheMonitorWouldDoNowOrWhichPartOfTheRuleLeavesTheNearestWindow) {
    HelperProcess ads;
    ASSERT_TRUE(ads.Start("--window --class TrialAdOne --title 试验广告 --size 300x200 "
                          "--window --class TrialAdTwo --title 尺寸广告 --size 301x200"));
    TryEach({
                {"close, ending a program", {"试验广告", "TrialAdOne", "trialad.exe", "", 0},
                 std::string("此规则现在会关闭：\r\n") + kAd + "\r\n并结束进程 trialad.exe"},
                {"hide by title", {"试验广告", "", "", "", 1}, std::string("此规则现在会隐藏：\r\n") + kAd},
                {"size", {"尺寸广告", "", "", "300x200", 0}, std::string("窗口尺寸不符：实际 301x200\r\n") + kSized},
                {"title", {"试验广告二", "TrialAdOne", "", "", 0},
                 std::string("窗口标题不符：实际 “试验广告”\r\n") + kAd},
                {"class", {"尺寸广告", "OtherClass", "", "301x200", 0},
                 std::string("窗口类名不符：实际 TrialAdTwo\r\n") + kSized},
                {"no such title", {"没有这个窗口", "", "", "", 0}, "没有标题为“没有这个窗口”的窗口"},
                {"no such class", {"", "NoSuchClass", "", "", 1}, "没有类名为 NoSuchClass 的窗口"},
                {"no action", {"试验广告", "", "", "", 2}, "执行模式为“无动作”：此规则不处理任何窗口"},
                {"neither title nor class", {"", "", "trialad.exe", "", 0},
                 "【窗口标题】与【窗口类名】必填一项才能添加，请确定后重新添加！"},
                {"nameless dialog without a size", {"", " #32770 ", "", "", 0},
                 "此类型窗口必须添加窗口尺寸，请填写正确尺寸，然后选中 添加尺寸 选项再添加！"},
            },
            {ads.Window(0), ads.Window(1)});
    // The helper still runs, so a trial ends no process.
    EXPECT_TRUE(ads.Running());
}

// Five windows match: one titled 批量广告 and four more from the second window option with --count 4.
TEST_F(PopupRuleTrialTest, ManyWindowsAreNamedAFewAtATimeWithTheirCount) {
    HelperProcess ads;
    // The window titled exactly as the rule lets it act; the hide then takes every title holding it.
    ASSERT_TRUE(ads.Start("--window --class TrialBatch --title 批量广告 --size 200x100 "
                          "--window --class TrialBatch --title 批量广告{n} --size 200x100 --count 4"));
    const std::string traces = MonitorTraces();
    Edit([&](RuleEditorDriver& editor) {
        Type(editor, {"批量广告", "", "", "", 1});
        const SeenMessages seen = editor.Click(kTry);
        ASSERT_EQ(seen.size(), 1u);
        const std::string& text = seen[0].text;
        // rfind from position 0 returning 0 checks that the text starts with the hide line and the
        // first window's quoted title.
        EXPECT_EQ(text.rfind("此规则现在会隐藏：\r\n“批量广告", 0), 0u) << text;
        // The list closes with the total of five.
        EXPECT_TRUE(text.ends_with("\r\n等 5 个")) << text;
        size_t lines = 0;
        // Each listed window adds one class-and-size line. Stepping past each match counts three,
        // so only three of the five windows are named.
        for (size_t at = 0; (at = text.find("类名 TrialBatch 尺寸 200x100", at)) != std::string::npos; ++at) ++lines;
        EXPECT_EQ(lines, 3u) << text;
    });
    // Trying hid none of the five windows.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(::IsWindowVisible(ads.Window(i)));
    EXPECT_EQ(MonitorTraces(), traces);
}

}  // namespace
