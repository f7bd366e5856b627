#pragma once
// Starting Pelvane.exe in a fresh run folder and looking at it from outside, as a user would.
#include <windows.h>

#include <functional>
#include <string>

#include "tests/helpers/helper_process.h"
#include "toolkit/handles.h"

// One running copy of Pelvane.exe, ended when this goes out of scope.
class PelvaneProcess {
public:
    PelvaneProcess() = default;
    ~PelvaneProcess();
    PelvaneProcess(PelvaneProcess&&) = default;
    PelvaneProcess& operator=(PelvaneProcess&&) = default;

    // Copies the built Pelvane.exe into `runFolder` (once) and starts it there with `arguments`.
    [[nodiscard]] bool Start(const std::string& runFolder, const std::string& arguments = {});
    // Starts a command line the way the system runs a Run value: the program is found from the
    // command line alone.
    [[nodiscard]] bool StartCommandLine(const std::string& commandLine);
    // Copies Pelvane.exe into `runFolder` unless a copy is there and starts it through Wine's own
    // loader under the Unix locale `locale` (e.g. "en_US.UTF-8"), which decides the process's ANSI
    // code page: an LC_ALL in the Windows environment never reaches a Wine process.
    [[nodiscard]] bool StartInLocale(const std::string& runFolder, const std::string& locale);
    [[nodiscard]] DWORD Id() const { return id_; }
    [[nodiscard]] bool Running() const;
    // Waits for the process to end; false on timeout.
    [[nodiscard]] bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    void Kill();

    // The main window of this copy (any visibility), or null.
    [[nodiscard]] HWND MainWindow() const;
    // Waits until start-up has run to its end (the memory timer starts last); the main window, or
    // null on timeout.
    [[nodiscard]] HWND WaitForStartUp() const;
    // A visible top-level window of this copy with this class (an editor, the lock window), or null.
    [[nodiscard]] HWND VisibleWindow(const char* className) const;
    // A top-level "#32770" message box of this copy, or null.
    [[nodiscard]] HWND MessageBoxWindow() const;
    // Waits for a message box of this copy with its text in place; null on timeout.
    [[nodiscard]] HWND WaitForMessageBox() const;

private:
    [[nodiscard]] bool Launch(const char* exe, std::string commandLine, const char* folder);
    [[nodiscard]] bool Adopt(const std::string& exe);

    KernelHandle process_;
    DWORD id_ = 0;
};

// The text of another process's window (WM_GETTEXT), or of the static text of a message box.
std::string WindowText(HWND hwnd);
std::string MessageBoxText(HWND box);
void PressButton(HWND dialog, int id);
std::string ReadFileBytes(const std::string& path);
// The preset skins an installed copy finds in "Skin" beside it (SkinMgr1.png..SkinMgr7.png), copied
// from the build into `runFolder`\Skin. Without them the skin chooser's presets show nothing.
[[nodiscard]] bool GivePresetSkins(const std::string& runFolder);
