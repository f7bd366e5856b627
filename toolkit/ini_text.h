#pragma once
// INI text as GetPrivateProfileString reads it, and the smallest change that sets one key. Section
// and key names match ASCII case-insensitively with blanks around them ignored; a GBK character's
// second byte is never folded or taken for "]".
#include <string>
#include <string_view>

// The value of `key` in the first section named `section`: blanks around it dropped, and quotes
// around it (matching " or ') removed. "" when the section or key is missing.
std::string IniValue(std::string_view text, std::string_view section, std::string_view key);

// `text` with `key` in `section` set to `value`, every other byte as it was. An existing key's line
// becomes "key=value" (the key spelt as in the file); a missing key is added after the last line of
// its section; a missing section is appended at the end. New lines end like the file's first line
// (CR LF when there is none). A value that already reads back equal leaves the text as it is.
std::string IniTextWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);
