#pragma once
// Numbers typed into boxes or shown in labels and list cells.
#include <string_view>

// The leading decimal number of a text: blanks (spaces, tabs), an optional sign, then digits; 0
// when the text does not start with a number. Very long digit runs saturate instead of overflowing.
long long LeadingNumber(std::string_view text);

// The same clamped to int's range, for record numbers typed into boxes.
int TextToInt(std::string_view text);
