#pragma once
// Numbers typed into boxes or shown in list cells.
#include <string_view>

// A box's text read as a number: spaces, an optional sign, then digits; 0 when the text does not
// start with a number. Values beyond int's range are clamped to it.
int TextToInt(std::string_view text);
