/*
 * Byte-level helpers for GBK text that step over whole two-byte characters, so a second byte is
 * never taken for a backslash, the start of a match or a capital letter. FileNameOfPath builds on
 * FindLastBackslash; the other helpers stand alone.
 */
#include "toolkit/gbk_text.h"

size_t FindLastBackslash(std::string_view text) {
    size_t found = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsGbkLeadByte(static_cast<unsigned char>(text[i]))) {
            // Skips the second byte; a lead byte at the very end moves i past the size and ends
            // the loop.
            ++i;
        } else if (text[i] == '\\') {
            found = i;
        }
    }
    return found;
}

std::string FileNameOfPath(std::string_view path) {
    const size_t slash = FindLastBackslash(path);
    // With no backslash the whole path is the name; a trailing backslash gives "".
    return std::string(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool ContainsGbk(std::string_view text, std::string_view part) {
    for (size_t start = 0; start + part.size() <= text.size();
         start += IsGbkLeadByte(static_cast<unsigned char>(text[start])) ? 2 : 1) {
        // An empty part matches at the first step, even in empty text.
        if (text.compare(start, part.size(), part) == 0) return true;
    }
    return false;
}

std::string ToLowerAscii(std::string_view text) {
    std::string folded(text);
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (IsGbkLeadByte(byte)) {
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return folded;
}

std::string TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // first is not npos here, so find_last_not_of finds a byte too: "  ab " gives first 2 and last
    // 3, so "ab".
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
