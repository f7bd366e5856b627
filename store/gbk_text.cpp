/*
 * Cuts and case-folds GBK text byte by byte, treating every byte of 0x80 or more as the start of a
 * two-byte character, so such characters are never split or altered.
 */
#include "store/gbk_text.h"

namespace store {
namespace {

size_t CharLength(unsigned char lead) { return lead >= 0x80 ? 2 : 1; }

}  // namespace

// For example, "a" followed by one two-byte character, with maxBytes 2: keep goes 0→1, then next
// would be 3 > 2, so the result is "a".
std::string CutGbkText(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t keep = 0;
    while (keep < text.size()) {
        const size_t next = keep + CharLength(static_cast<unsigned char>(text[keep]));
        if (next > maxBytes) break;
        keep = next;
    }
    return text.substr(0, keep);
}

std::string FoldAsciiCaseGbk(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size();) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
        // Stepping by 2 skips the trail byte, which may fall in 'A'..'Z' but is not a letter.
        i += CharLength(c);
    }
    return out;
}

}  // namespace store
