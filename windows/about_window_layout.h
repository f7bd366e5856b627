#pragma once
#include "windows/form_template.h"

// The about window: a banner, the product and year, and a word about security products.
const FormTemplate& AboutWindowLayout();
