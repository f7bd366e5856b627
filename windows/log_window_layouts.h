#pragma once
#include "windows/form_template.h"

// The four log viewers: a title, a list of the log's records and the button that empties the log.
// Their lists supply rows on demand, so a long log opens at once.
const FormTemplate& PopupLogWindowLayout();
const FormTemplate& ProcessLogWindowLayout();
const FormTemplate& HomePageLogWindowLayout();
const FormTemplate& WebPageLogWindowLayout();
