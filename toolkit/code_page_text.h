#pragma once
// Text between the program's code page (GBK) and UTF-16, for the calls that take wide text.
#include <string>
#include <string_view>

// The text as FindWindowA and the code page see it; false when it is not clean GBK.
[[nodiscard]] bool WidenGbk(std::string_view text, std::wstring& wide);
// Any bytes widened, a byte the code page cannot map becoming its replacement character: for text
// that is only shown.
std::wstring WidenForDisplay(std::string_view text);
std::string NarrowToGbk(const std::wstring& wide);
