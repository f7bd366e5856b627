#pragma once
// Import and backup of an editor's rule table through the file dialogs on the desktop: the same
// steps for every kind of rule, each kind giving its fields, its mark and its messages.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "store/table_import.h"
#include "store/table_store.h"

struct RuleTransferKind {
    const char* mark;  // field 1 of every rule of the kind
    std::vector<FieldSpec> (*fields)();
    const char* backupPrefix;  // the date follows
    const char* imported;
    const char* importFailed;
    const char* wrongKind;
    const char* backedUp;
    const char* backupFailed;
    const char* nothingToBackUp;
    const char* tooLarge;  // a file to import larger than any rule table
};

// The name the save dialog offers: the prefix and the local date as "2013-5-11".
std::string BackupName(const RuleTransferKind& kind, const SYSTEMTIME& date);

// Asks whether to go on, then lets the user pick a file; nothing when they decline or cancel.
std::optional<std::string> ChooseRulesToImport(HWND owner);
// Tells the user how an import ended.
void TellImportResult(HWND owner, const RuleTransferKind& kind, TableImport result);
// Offers the dated name in the save dialog and copies `tableFile` there; says how it went.
void BackUpRules(HWND owner, const std::string& tableFile, const RuleTransferKind& kind);

// Handles the messages waiting for this thread, so that its windows keep answering during a long
// copy; the caller disables the window the copy was asked from, so it takes no clicks meanwhile.
void AnswerWaitingMessages();
