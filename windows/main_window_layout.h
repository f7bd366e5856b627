#pragma once
#include "windows/form_template.h"

// The main window: a status header, one row per monitor on the tab page "首页", and the counters.
// The other tab pages are never shown; their lists hold the rule tables while the program runs.
const FormTemplate& MainWindowLayout();
