#pragma once
// Walking GBK text: a byte of 0x80 or more starts a two-byte character, whose second byte may
// look like ASCII (even "\"), so byte searches must step over whole characters.
#include <string>
#include <string_view>

inline bool IsGbkLeadByte(unsigned char value) { return value >= 0x80; }

// Position of the last "\" that is a character of its own, or npos.
size_t FindLastBackslash(std::string_view text);

// The file name at the end of a path: what follows its last "\".
std::string FileNameOfPath(std::string_view path);

// Whether `text` holds `part` starting on a character boundary, bytes compared as they are. A
// byte of 0x80 or more starts a two-byte character, so the second byte of one never starts a match.
bool ContainsGbk(std::string_view text, std::string_view part);

// "A".."Z" become "a".."z". A byte of 0x80 or more starts a two-byte character and both of its
// bytes stay as they are, even a second byte that looks like a capital letter.
std::string ToLowerAscii(std::string_view text);

// Spaces removed from both ends; tabs and other blanks stay.
std::string TrimSpaces(std::string_view text);
