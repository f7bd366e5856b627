#include "webpage/web_page_rule_text.h"

std::string WebPageModeText(int mode) { return mode == -1 || mode == 0 ? "模拟关闭" : "结束进程"; }

// The suffix starts with a space, which is never the second byte of a GBK character, so a byte
// search cannot match in the middle of one.
std::string WithoutExplorerSuffix(std::string_view title) {
    constexpr std::string_view suffix = kInternetExplorerSuffix;
    std::string result;
    size_t from = 0;
    for (size_t found = title.find(suffix); found != std::string_view::npos; found = title.find(suffix, from)) {
        result.append(title.substr(from, found - from));
        from = found + suffix.size();
    }
    result.append(title.substr(from));
    return result;
}
