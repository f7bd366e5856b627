#pragma once
// Starting window_maker.exe, or a copy of it under another name, as a process for a test to act on.
#include <windows.h>

#include <string>

#include "toolkit/handles.h"

inline constexpr char kWindowMakerExe[] = WINDOW_MAKER_EXE;

// One running helper, ended when this goes out of scope.
class HelperProcess {
public:
    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(HelperProcess&&) = default;
    HelperProcess& operator=(HelperProcess&&) = default;

    // Starts `exe` with `arguments` (window_maker's options) and waits until its windows exist.
    [[nodiscard]] bool Start(const std::string& arguments, const std::string& exe = kWindowMakerExe);
    [[nodiscard]] DWORD Id() const { return id_; }
    [[nodiscard]] bool Running() const;
    [[nodiscard]] bool WaitForExit(DWORD timeoutMs) const;
    void Kill();

    // The window this helper made as its `index`th (0-based, in argument order), or null.
    [[nodiscard]] HWND Window(int index) const;

private:
    [[nodiscard]] bool StartOnce(const std::string& arguments, const std::string& exe);

    KernelHandle process_;
    DWORD id_ = 0;
};

// Copies window_maker.exe to `folder`\`name`; the new path, or "" on failure.
std::string CopyWindowMaker(const std::string& folder, const std::string& name);

// A new empty folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "pelvane-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

private:
    std::string path_;
};

void RemoveTree(const std::string& path);

// "Client size" as GetClientRect reports it, e.g. "300x200".
std::string ClientSizeOf(HWND window);
