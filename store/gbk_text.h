// Byte-level GBK helpers: a byte of 0x80 or more starts a two-byte character.
#pragma once

#include <cstddef>
#include <string>

namespace store {

// The longest prefix of at most maxBytes bytes that does not split a two-byte character.
std::string CutGbkText(const std::string& text, size_t maxBytes);

// Folds ASCII letters to lower case, leaving both bytes of every two-byte character alone.
std::string FoldAsciiCaseGbk(const std::string& text);

}  // namespace store
