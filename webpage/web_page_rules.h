#pragma once
// What a web-page rule decides, without looking at any window.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// One row of the main window's rule list `网页信息_超级列表框`, cells as shown.
struct WebPageRuleRow {
    std::string title;
    std::string remark;
    std::string mode;  // "模拟关闭" or "结束进程"
};

enum class WebPageMode { Close, EndBrowser, Nothing };

// "模拟关闭" closes the page's window, "结束进程" ends the browser; both compared exactly. Any
// other text does nothing.
WebPageMode WebPageModeOf(std::string_view modeText);

// The web-page monitor's rules as the program holds them, each one's mode worked out once when
// they change.
class WebPageRuleSet {
public:
    WebPageRuleSet() = default;
    explicit WebPageRuleSet(std::vector<WebPageRuleRow> rows);
    // The rules in their order, cells as the rule list shows them (the log takes their texts).
    [[nodiscard]] const std::vector<WebPageRuleRow>& Rows() const { return rows_; }
    // Each rule's WebPageModeOf.
    [[nodiscard]] const std::vector<WebPageMode>& Modes() const { return modes_; }

private:
    std::vector<WebPageRuleRow> rows_;
    std::vector<WebPageMode> modes_;
};

// What the log records for the rule: its remark, or its title when the remark is empty.
const std::string& LogTextOf(const WebPageRuleRow& row);

inline constexpr char kInternetExplorerClass[] = "IEFrame";

// The frame window classes of the browsers, in the order they are looked for.
const std::array<const char*, 11>& BrowserWindowClasses();

// Whether a tick looks for pages, given the first browser class that has a window ("" for none)
// and the value of "支持常见浏览器": any browser when it is "1", otherwise Internet Explorer only.
bool WatchesBrowser(std::string_view detectedClass, std::string_view commonBrowsersSetting);
// Whether WatchesBrowser's answer for the class depends on the setting at all: Internet Explorer
// is watched and no browser is not, whatever it says. Reading the settings file is a trip to the
// disk that a check of one window cannot afford.
bool WatchDependsOnSetting(std::string_view detectedClass);

// Whether any rule ends the browser's program: only then is the program looked up.
bool AnyRuleEndsBrowser(const std::vector<WebPageRuleRow>& rows);

// Whether `title` holds the rule's `part`, compared a whole GBK character at a time. An empty
// part, which only an imported table can hold, matches nothing rather than every window.
bool TitleHasPart(std::string_view title, std::string_view part);
