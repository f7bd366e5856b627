/*
 * Lowers ASCII capitals byte by byte and steps over both bytes of each double-byte character.
 */
#include "process/process_names.h"

std::string ToLowerAscii(std::string_view text) {
    std::string folded(text);
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 0x80) {
            // When a lead byte is the last byte, this step moves i past the end and the loop
            // stops.
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return folded;
}
