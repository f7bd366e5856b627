#pragma once
// Case folding for process image names, which are GBK text.
#include <string>
#include <string_view>

// "A".."Z" become "a".."z". A byte of 0x80 or more starts a two-byte character and both of its
// bytes stay as they are, even a second byte that looks like a capital letter.
std::string ToLowerAscii(std::string_view text);
