#include "toolkit/number_text.h"

#include <algorithm>
#include <climits>

long long LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // Counts never come near the limit; saturate rather than overflow on a doctored file.
    constexpr long long kLimit = 100'000'000'000'000'000LL;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int TextToInt(std::string_view text) {
    return static_cast<int>(std::clamp<long long>(LeadingNumber(text), INT_MIN, INT_MAX));
}
