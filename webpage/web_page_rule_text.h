#pragma once
// What the web-page rule editor decides from texts alone.
#include <string>
#include <string_view>

// The title Internet Explorer adds to every page's title.
inline constexpr char kInternetExplorerSuffix[] = " - Windows Internet Explorer";

// The display text of an action mode: -1 (no choice made) and 0 "模拟关闭", any other value
// "结束进程".
std::string WebPageModeText(int mode);

// `title` with every occurrence of the Internet Explorer suffix removed, compared case-sensitively
// in one pass from the start.
std::string WithoutExplorerSuffix(std::string_view title);
