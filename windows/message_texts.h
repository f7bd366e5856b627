#pragma once
// How the program speaks to the user in message boxes.
#include <windows.h>

// Questions and warnings.
inline constexpr char kNoticeCaption[] = "温馨提示：";
// Navigation messages ("已到最前一个！").
inline constexpr char kInfoCaption[] = "信息：";
inline constexpr UINT kWarningButtons = MB_OK | MB_ICONWARNING;
inline constexpr UINT kQuestionButtons = MB_YESNO | MB_ICONQUESTION;
