#pragma once
#include "windows/form_template.h"

// The home-page lock window: three preset pages or one of the user's own, and the lock button.
const FormTemplate& HomePageLockWindowLayout();
