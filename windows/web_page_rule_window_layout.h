#pragma once
#include "windows/form_template.h"

// The web-page rule editor: the browser-title picker in a frame at the top, the rule's fields with
// the buttons beside them, and the list of rules below.
const FormTemplate& WebPageRuleWindowLayout();
