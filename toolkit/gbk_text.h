#pragma once
// Walking GBK text: a byte of 0x80 or more starts a two-byte character, whose second byte may
// look like ASCII (even "\"), so byte searches must step over whole characters.
#include <string>

inline bool IsGbkLeadByte(unsigned char value) { return value >= 0x80; }

// Position of the last "\" that is a character of its own, or npos.
size_t FindLastBackslash(const std::string& text);
