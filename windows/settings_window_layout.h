#pragma once
#include "windows/form_template.h"

// The settings center: the hotkey, the general switches and the record switches, each group in
// its group box on the client panel.
const FormTemplate& SettingsWindowLayout();
