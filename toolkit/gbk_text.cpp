#include "toolkit/gbk_text.h"

size_t FindLastBackslash(const std::string& text) {
    size_t found = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsGbkLeadByte(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text[i] == '\\') {
            found = i;
        }
    }
    return found;
}
