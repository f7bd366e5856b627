/*
 * Runs the shared import and backup steps: ChooseRulesToImport asks before it opens a file,
 * TellImportResult turns each TableImport outcome into one of the kind's messages, and BackUpRules
 * copies the table file to a dated name picked in a save dialog. Both dialogs start on the desktop
 * when that folder exists.
 */
#include "windows/rule_import.h"

#include "toolkit/files.h"
#include "toolkit/known_folders.h"
#include "windows/file_dialog.h"
#include "windows/message_texts.h"

namespace {
constexpr char kImportQuestion[] = "导入规则成功后将会覆盖现有规则，是否继续导入规则？";
// "(*.zqx)|*.zqx" in the dialog's own form.
constexpr char kFilter[] = "(*.zqx)\0*.zqx\0";
constexpr char kExtension[] = "zqx";
constexpr int kDesktopFolder = 3;
constexpr UINT kInformation = MB_OK | MB_ICONINFORMATION;

void Tell(HWND owner, const char* text) { ::MessageBoxA(owner, text, kNoticeCaption, kInformation); }

// The desktop, when the shell knows where it is; otherwise the dialog's own choice.
std::optional<std::string> DesktopFolder() {
    std::string path = SpecialFolderPath(kDesktopFolder).path;
    // A path the shell names but that is missing on disk is treated as unknown too, and the dialog
    // gets an empty start folder.
    if (path.empty() || !FolderExists(path)) return std::nullopt;
    return path;
}

// The chosen path, or nothing when the user cancels. `name` is the name offered.
std::optional<std::string> ChooseRuleFile(HWND owner, bool save, const std::string& name) {
    const std::optional<std::string> folder = DesktopFolder();
    return RunFileDialog({owner, save, kFilter, kExtension, folder.value_or(""), name});
}
}  // namespace

// The fields go through std::to_string and are not zero-padded, so 11 May gives "5-11", not
// "05-11".
std::string BackupName(const RuleTransferKind& kind, const SYSTEMTIME& date) {
    return std::string(kind.backupPrefix) + std::to_string(date.wYear) + "-" + std::to_string(date.wMonth) + "-" +
           std::to_string(date.wDay);
}

std::optional<std::string> ChooseRulesToImport(HWND owner) {
    // Any answer but Yes returns nothing without showing a dialog.
    if (::MessageBoxA(owner, kImportQuestion, kNoticeCaption, kQuestionButtons) != IDYES) return std::nullopt;
    return ChooseRuleFile(owner, false, "");
}

void TellImportResult(HWND owner, const RuleTransferKind& kind, TableImport result) {
    switch (result) {
    case TableImport::Imported:
    case TableImport::Unchanged:  // the rules are already what the file holds
        return Tell(owner, kind.imported);
    case TableImport::WrongKind:
        return Tell(owner, kind.wrongKind);
    case TableImport::Unreadable:
    case TableImport::NotWritten:
        return Tell(owner, kind.importFailed);
    case TableImport::TooLarge:
        return Tell(owner, kind.tooLarge);
    }
}

void BackUpRules(HWND owner, const std::string& tableFile, const RuleTransferKind& kind) {
    // With no table file there is nothing to copy, so only the message is shown.
    if (!FileExists(tableFile)) return Tell(owner, kind.nothingToBackUp);
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    const std::optional<std::string> target = ChooseRuleFile(owner, true, BackupName(kind, today));
    if (!target) return;
    ::EnableWindow(owner, FALSE);
    // The copy calls AnswerWaitingMessages while it runs. The owner is disabled around it so that
    // clicks handled meanwhile cannot start another action, and it is enabled again before the
    // result box that it owns.
    const bool copied = CopyFileAtomically(tableFile, *target, AnswerWaitingMessages);
    ::EnableWindow(owner, TRUE);
    Tell(owner, copied ? kind.backedUp : kind.backupFailed);
}

void AnswerWaitingMessages() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT ends the pump at once: it is posted again for the outer loop, and any messages
        // still queued behind it wait there.
        if (message.message == WM_QUIT) {
            // Left for the loop that owns it.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}
