#pragma once
// The memory of a process under Wine as Linux counts it. Wine keeps the Windows counters
// (GetProcessMemoryInfo) at a constant, but a Windows process under Wine is a Linux process whose
// "/proc/<pid>/status" the kernel keeps up to date.
#include <windows.h>

#include <string>

// The status file ("Z:\proc\<pid>\status") of the process started as the program `exeName` with
// this program's Wine prefix in its environment; "" when there is none (or not under Wine).
std::string LinuxStatusOf(const std::string& exeName);
// That of this program.
std::string LinuxStatusOfThisProcess();
// A figure of a status file in bytes, such as "VmRSS" (now) or "VmHWM" (the peak); 0 when unknown.
SIZE_T LinuxMemoryBytes(const std::string& status, const char* figure);
