#include "toolkit/ini_text.h"

#include <optional>
#include <vector>

#include "toolkit/gbk_text.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return ToLowerAscii(TrimBlanks(a)) == ToLowerAscii(TrimBlanks(b));
}

enum class LineKind { Blank, Comment, Section, Key };

struct Line {
    size_t begin = 0;
    size_t end = 0;   // before the line's CR LF or LF
    size_t next = 0;  // where the next line starts
    LineKind kind = LineKind::Blank;
    std::string_view name;   // a section's or a key's name, blanks trimmed
    std::string_view value;  // a key's raw value, after "="
};

// Position of the last "]" that is a character of its own, or npos.
size_t FindLastCloseBracket(std::string_view text) {
    size_t found = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsGbkLeadByte(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text[i] == ']') {
            found = i;
        }
    }
    return found;
}

void Classify(std::string_view text, Line& line) {
    const std::string_view body = TrimBlanks(text.substr(line.begin, line.end - line.begin));
    if (body.empty()) return;
    if (body.front() == ';') {
        line.kind = LineKind::Comment;
        return;
    }
    if (body.front() == '[') {
        const size_t close = FindLastCloseBracket(body);
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = TrimBlanks(body.substr(1, close - 1));
            return;
        }
    }
    // Like GetPrivateProfileString, a line without "=" is a key with an empty value. "=" is below
    // 0x40, so it is never the second byte of a GBK character.
    line.kind = LineKind::Key;
    const size_t equals = body.find('=');
    line.name = TrimBlanks(body.substr(0, equals));
    if (equals != std::string_view::npos) line.value = body.substr(equals + 1);
}

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    for (size_t begin = 0; begin < text.size();) {
        Line line;
        line.begin = begin;
        const size_t newline = text.find('\n', begin);
        line.next = newline == std::string_view::npos ? text.size() : newline + 1;
        line.end = newline == std::string_view::npos ? text.size() : newline;
        if (line.end > begin && text[line.end - 1] == '\r') --line.end;
        Classify(text, line);
        lines.push_back(line);
        begin = line.next;
    }
    return lines;
}

std::string ReadValue(std::string_view raw) {
    std::string_view value = TrimBlanks(raw);
    // Quotes are below 0x40 too, so the last byte is never half of a GBK character here.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

struct Place {
    const Line* section = nullptr;
    const Line* key = nullptr;
    const Line* last = nullptr;  // the section's last line that is not blank: its header at least
};

// The first section of that name and the first key of that name in it, as GetPrivateProfileString
// finds them.
Place Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Place place;
    for (const Line& line : lines) {
        if (line.kind == LineKind::Section) {
            if (place.section) break;
            if (SameName(line.name, section)) place.section = place.last = &line;
            continue;
        }
        if (!place.section || line.kind == LineKind::Blank) continue;
        place.last = &line;
        if (!place.key && line.kind == LineKind::Key && SameName(line.name, key)) place.key = &line;
    }
    return place;
}

std::string LineEndOf(std::string_view text) {
    const size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return "\r\n";
    return newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}
}  // namespace

std::string IniValue(std::string_view text, std::string_view section, std::string_view key) {
    const std::vector<Line> lines = SplitLines(text);
    const Place place = Find(lines, section, key);
    return place.key ? ReadValue(place.key->value) : std::string();
}

std::string IniTextWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    // A line break in the value would split the entry and start a line of its own.
    value = value.substr(0, value.find_first_of("\r\n"));
    const std::vector<Line> lines = SplitLines(text);
    const Place place = Find(lines, section, key);
    const std::string lineEnd = LineEndOf(text);
    std::string result(text);

    if (place.key) {
        if (ReadValue(place.key->value) == value) return result;
        const Line& line = *place.key;
        result.replace(line.begin, line.end - line.begin, std::string(line.name) + "=" + std::string(value));
        return result;
    }
    const std::string entry = std::string(TrimBlanks(key)) + "=" + std::string(value) + lineEnd;
    if (place.section) {
        const Line& last = *place.last;
        // The section's last line may be the file's last, without a line end of its own.
        result.insert(last.next, text[last.next - 1] == '\n' ? entry : lineEnd + entry);
        return result;
    }
    if (!result.empty() && result.back() != '\n') result += lineEnd;
    // Sections are kept apart by a blank line, as in the settings template.
    if (!lines.empty() && lines.back().kind != LineKind::Blank) result += lineEnd;
    result.append("[").append(TrimBlanks(section)).append("]").append(lineEnd).append(entry);
    return result;
}
