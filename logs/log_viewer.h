#pragma once
// The log viewers: one modal window per log listing its records newest first, with a button that
// empties the log.
#include <windows.h>

#include <string>

#include "logs/activity_log.h"
#include "logs/log_tables.h"
#include "windows/form_template.h"

// One per kind, so automation finds each viewer by its class.
const char* LogViewerClass(LogKind kind);
const FormTemplate& LogViewerLayout(LogKind kind);
// The name of the viewer's list in its layout.
const char* LogViewerList(LogKind kind);

// Shows the kind's log modally over `owner` until it is closed. Its button empties the log and
// sets `count` to the stored count. A `selectedRecord` (its number in the log) is selected and
// scrolled into view. False when the window could not be made.
bool RunLogViewer(LogKind kind, HWND owner, ActionCount& count, const std::string& skinFile, int selectedRecord = 0);
