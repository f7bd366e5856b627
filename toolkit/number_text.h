#pragma once
// Numbers typed into boxes or shown in labels and list cells.
#include <string>
#include <string_view>

// The leading decimal number of a text: blanks (spaces, tabs), an optional sign, then digits; 0
// when the text does not start with a number. A number past the largest long long reads as that
// largest value instead of overflowing.
long long LeadingNumber(std::string_view text);

// A count caption after one more action: its leading number plus one. A count at the largest value
// stays as it is (a caption beyond it too), so a count never goes down.
std::string CountAfterOneMore(std::string_view caption);

// The same clamped to int's range, for record numbers typed into boxes.
int TextToInt(std::string_view text);
