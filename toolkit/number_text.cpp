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
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        value = value > (LLONG_MAX - digit) / 10 ? LLONG_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

int TextToInt(std::string_view text) {
    return static_cast<int>(std::clamp<long long>(LeadingNumber(text), INT_MIN, INT_MAX));
}

std::string CountAfterOneMore(std::string_view caption) {
    const long long count = LeadingNumber(caption);
    // At the largest count, or past it in a doctored file: the count stays, it never falls.
    if (count == LLONG_MAX) return std::string(caption);
    return std::to_string(count + 1);
}
