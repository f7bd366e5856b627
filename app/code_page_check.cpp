/*
 * Tells whether the process's ANSI code page is 936 and, when it is not, shows a message box
 * naming the current code page and the locale setting to change. Both functions read GetACP at the
 * time of the call.
 */
#include "app/code_page_check.h"

#include <windows.h>

#include <string>

namespace {
constexpr UINT kChineseCodePage = 936;

std::wstring CodePageAdvice(UINT current) {
    const std::wstring number = std::to_wstring(current);
    return L"Pelvane 需要简体中文（代码页 936）的系统环境，当前的代码页是 " + number +
           L"。\r\n\r\n"
           L"请打开“控制面板 > 时钟和区域 > 区域 > 管理 > 更改系统区域设置”，"
           L"把“当前系统区域设置”（非 Unicode 程序的语言）设为“中文(简体，中国)”，"
           L"并取消勾选“Beta 版: 使用 Unicode UTF-8 提供全球语言支持”，然后重新启动电脑。\r\n\r\n"
           L"Pelvane needs the Chinese (Simplified) code page 936; this system uses code page " +
           number +
           L".\r\n\r\n"
           L"Open Control Panel > Clock and Region > Region > Administrative > Change system locale, set the "
           L"language for non-Unicode programs to Chinese (Simplified, China), clear \"Beta: Use Unicode UTF-8 "
           L"for worldwide language support\", and restart the computer.";
}
}  // namespace

bool RunsInChineseCodePage() { return ::GetACP() == kChineseCodePage; }

void ShowCodePageAdvice() {
    ::MessageBoxW(nullptr, CodePageAdvice(::GetACP()).c_str(), L"Pelvane", MB_OK | MB_ICONERROR);
}
