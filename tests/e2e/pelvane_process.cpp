/*
 * Drives one copy of Pelvane.exe from outside for end-to-end tests. Start, StartInLocale and
 * StartCommandLine each set the process handle and id, and every later query uses that id to pick
 * this copy's windows from all top-level windows on the desktop. Start and StartCommandLine go
 * through Launch, which keeps the handle CreateProcessA returns. StartInLocale cannot use its
 * launcher's handle, so it polls Adopt, which finds the copy by its image path. WaitForStartUp and
 * WaitForMessageBox poll the window queries until a condition holds or the time runs out, and free
 * helpers read window text, click buttons, read whole files and copy preset skins.
 */
#include "tests/e2e/pelvane_process.h"

#include <tlhelp32.h>

#include <cstdio>
#include <vector>

#include "app/app_constants.h"
#include "tests/helpers/wait_until.h"

namespace {
// Input and result of one EnumWindows pass; found stays null when no window matches.
struct SearchByProcess {
    DWORD processId;
    const char* className;  // null: any class
    const char* title;      // null: any title
    HWND found;
};

// Skips windows of other processes, then those whose class or title differs; returning FALSE at
// the first match stops EnumWindows, so the window found is the first in its order.
BOOL CALLBACK FindOwnedWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<SearchByProcess*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hwnd, &owner);
    if (owner != search->processId) return TRUE;
    // One buffer serves the class, then the title; names of 256 characters or more come back cut
    // to 255 and so never match.
    char text[256] = {};
    if (search->className) {
        ::GetClassNameA(hwnd, text, sizeof text);
        if (std::string(text) != search->className) return TRUE;
    }
    if (search->title) {
        ::GetWindowTextA(hwnd, text, sizeof text);
        if (std::string(text) != search->title) return TRUE;
    }
    search->found = hwnd;
    return FALSE;
}

HWND FindTopLevel(DWORD processId, const char* className, const char* title) {
    SearchByProcess search{processId, className, title, nullptr};
    ::EnumWindows(FindOwnedWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
}  // namespace

// The copy is ended when its owner goes out of scope, so a failed assertion does not leave it
// running.
PelvaneProcess::~PelvaneProcess() { Kill(); }

bool PelvaneProcess::Start(const std::string& runFolder, const std::string& arguments) {
    // The copy is made only when the folder has none yet, so a second Start in the same folder
    // runs the file already there.
    const std::string exe = runFolder + "\\Pelvane.exe";
    if (::GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !::CopyFileA(PELVANE_EXE, exe.c_str(), FALSE)) {
        return false;
    }
    // Quoting keeps a run folder with spaces as one token, e.g. "C:\my run\Pelvane.exe" --x.
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    return Launch(exe.c_str(), commandLine, runFolder.c_str());
}

bool PelvaneProcess::StartInLocale(const std::string& runFolder, const std::string& locale) {
    const std::string exe = runFolder + "\\Pelvane.exe";
    if (::GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES && !::CopyFileA(PELVANE_EXE, exe.c_str(), FALSE)) {
        return false;
    }
    // A Unix program started from Wine: its handle is not the program's, so the program is found
    // by its image path once it runs.
    std::string commandLine = "Z:\\usr\\bin\\env LC_ALL=" + locale + " wine \"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return false;
    }
    // Both launcher handles are closed when the function returns; only the adopted handle is kept.
    const KernelHandle launcher(info.hProcess);
    const KernelHandle launcherThread(info.hThread);
    // Adopt is retried until it finds the copy or 15 seconds pass.
    return WaitUntil([&] { return Adopt(exe); }, 15000);
}

bool PelvaneProcess::Adopt(const std::string& exe) {
    // A snapshot of the processes at this moment; a copy that has not started yet is found by a
    // later call.
    const FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more; more = ::Process32Next(snapshot.Get(), &entry)) {
        // The name filter comes first, then the full image path, so a Pelvane.exe from another
        // folder is not taken.
        if (_stricmp(entry.szExeFile, "Pelvane.exe") != 0) continue;
        KernelHandle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                           entry.th32ProcessID));
        char image[MAX_PATH] = {};
        DWORD size = sizeof image;
        // A process that cannot be opened or queried is skipped; the path comparison ignores case,
        // so exe must be a full path in the form the system reports.
        if (!process || !::QueryFullProcessImageNameA(process.Get(), 0, image, &size) ||
            _stricmp(image, exe.c_str()) != 0) {
            continue;
        }
        // Ownership moves to the member; the local handle is left empty.
        process_ = std::move(process);
        id_ = entry.th32ProcessID;
        return true;
    }
    return false;
}

bool PelvaneProcess::StartCommandLine(const std::string& commandLine) {
    // With no application name CreateProcessA takes the program from the first token of the
    // command line, and the child starts in this process's current folder.
    return Launch(nullptr, commandLine, nullptr);
}

// commandLine is taken by value because CreateProcessA may write into the buffer it is given.
bool PelvaneProcess::Launch(const char* exe, std::string commandLine, const char* folder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(exe, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &info)) {
        return false;
    }
    ::CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
    return true;
}

bool PelvaneProcess::Running() const {
    // A zero wait returns WAIT_TIMEOUT only while the process has not ended; with no handle the
    // copy counts as not running.
    return process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

bool PelvaneProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const {
    // With no process there is nothing to wait for, so this counts as ended and exitCode is left
    // untouched.
    if (!process_) return true;
    if (::WaitForSingleObject(process_.Get(), timeoutMs) != WAIT_OBJECT_0) return false;
    // The exit code is read only after the wait saw the process end.
    if (exitCode) ::GetExitCodeProcess(process_.Get(), exitCode);
    return true;
}

void PelvaneProcess::Kill() {
    // Ends the copy with exit code 1 and waits up to 5 seconds for it to be gone; a copy already
    // ended is left alone.
    if (Running()) {
        ::TerminateProcess(process_.Get(), 1);
        ::WaitForSingleObject(process_.Get(), 5000);
    }
}

// Visibility is not checked, so this finds the window before it is first shown.
HWND PelvaneProcess::MainWindow() const { return FindTopLevel(id_, "PelvaneMainWindow", nullptr); }

HWND PelvaneProcess::WaitForMessageBox() const {
    HWND box = nullptr;
    // A box counts only once its static text is filled, which MessageBoxWindow alone does not
    // check.
    const bool shown = WaitUntil([&] {
        box = MessageBoxWindow();
        return box && !MessageBoxText(box).empty();
    }, 5000);
    // On timeout null is returned even if a box without text was seen.
    return shown ? box : nullptr;
}

HWND PelvaneProcess::WaitForStartUp() const {
    HWND main = nullptr;
    const bool up = WaitUntil([&] {
        main = MainWindow();
        // The title and the window property together mark the end of start-up; the property name
        // is matched exactly as it stands.
        return main && WindowText(main) == kMainWindowTitle && ::GetPropA(main, "软件内存优化_时钟") != nullptr;
    }, 15000);
    return up ? main : nullptr;
}

HWND PelvaneProcess::VisibleWindow(const char* className) const {
    // FindWindowA and FindWindowExA walk the top-level windows of the class in every process; each
    // is filtered by owner and visibility, and the first match wins.
    for (HWND hwnd = ::FindWindowA(className, nullptr); hwnd; hwnd = ::FindWindowExA(nullptr, hwnd, className, nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(hwnd, &owner);
        if (owner == id_ && ::IsWindowVisible(hwnd)) return hwnd;
    }
    return nullptr;
}

// A message box counts once it shows and its text is in place.
HWND PelvaneProcess::MessageBoxWindow() const {
    // Finds this copy's first "#32770" window, then requires it to be visible and to have the
    // 0xFFFF static.
    HWND box = FindTopLevel(id_, "#32770", nullptr);
    return box && ::IsWindowVisible(box) && ::GetDlgItem(box, 0xFFFF) ? box : nullptr;
}

std::string WindowText(HWND hwnd) {
    // Text longer than 4095 characters is cut; a hung or null window leaves the zeroed buffer as
    // it is, giving an empty string.
    char text[4096] = {};
    // The timeout keeps a hung target from blocking the test; the copied length is not needed
    // because the buffer starts zeroed.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                          &ignored);
    return text;
}

std::string MessageBoxText(HWND box) {
    // A message box shows its text in the static control 0xFFFF.
    HWND label = ::GetDlgItem(box, 0xFFFF);
    return label ? WindowText(label) : std::string();
}

void PressButton(HWND dialog, int id) {
    // A missing control is ignored; the send waits up to 5 seconds for the click to be handled.
    HWND button = ::GetDlgItem(dialog, id);
    DWORD_PTR ignored = 0;
    if (button) ::SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // A missing or unreadable file gives an empty string, the same as an empty file.
    if (!file) return bytes;
    char buffer[65536];
    // Reads in 64 KiB pieces until fread returns 0, at end of file or on an error.
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

bool GivePresetSkins(const std::string& runFolder) {
    std::string built = PELVANE_EXE;
    // Cuts the file name off at the last backslash, so C:\out\Pelvane.exe becomes the folder
    // C:\out.
    built.resize(built.find_last_of('\\'));
    const std::string skins = runFolder + "\\Skin";
    // An existing Skin folder is accepted; any other failure stops here.
    if (!::CreateDirectoryA(skins.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    // The first copy that fails returns false and leaves the skins copied before it; existing
    // files are overwritten.
    for (int preset = 1; preset <= 7; ++preset) {
        const std::string name = "\\SkinMgr" + std::to_string(preset) + ".png";
        if (!::CopyFileA((built + "\\Skin" + name).c_str(), (skins + name).c_str(), FALSE)) return false;
    }
    return true;
}
