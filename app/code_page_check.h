#pragma once
// Pelvane keeps every text, file name and rule in GBK through the "A" functions, so under another
// ANSI code page its names and rules would be garbled. It checks before it touches anything.

// The exit code of a start refused for the code page.
inline constexpr int kWrongCodePageExit = 3;

[[nodiscard]] bool RunsInChineseCodePage();
// Says, in Chinese and English, which system setting to change. Wide text: the user's code page
// cannot spell the Chinese half.
void ShowCodePageAdvice();
