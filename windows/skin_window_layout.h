#pragma once
#include "windows/form_template.h"

// The skin chooser: a 3x3 grid of thumbnails, the last one choosing an image file.
const FormTemplate& SkinWindowLayout();
