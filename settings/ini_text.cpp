/*
 * Looks up and stores single entries directly in INI text, without building a structure from it.
 * Lookup and store both step through the text with LineReader and classify each line with
 * ParseLine, so they agree on what a section or an entry is. Parsed names and values are views
 * into the caller's text and become invalid once that text is changed or freed. The store
 * therefore makes a single edit at the offsets found and returns at once.
 */
#include "settings/ini_text.h"

namespace settings {

namespace {

// CR and LF matter only for names and values passed in by callers, as a line's content stops
// before them.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A' || c == '\r' || c == '\n';
}

// A name or value ends at a NUL byte, as it would for the C functions.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Bytes outside A to Z pass unchanged whatever the locale, so the parts of a UTF-8 character are
// compared exactly.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// One line of the text: its content [begin, contentEnd) and its line end [contentEnd, end).
struct Line {
    // These are offsets into the text, so SetIniValue can edit at them. contentEnd equals end only
    // for a last line without a line break.
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
};

// Steps through the lines of a text without copying it.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Each call goes on where the previous line ended. The text a CR LF b gives (0, 1, 3) and then
    // (3, 4, 4). A break at the very end of the text does not produce an extra empty line.
    bool Next(Line& line) {
        if (at_ >= text_.size()) {
            return false;
        }
        line.begin = at_;
        const std::size_t stop = text_.find_first_of("\r\n", at_);
        line.contentEnd = stop == std::string_view::npos ? text_.size() : stop;
        line.end = line.contentEnd;
        if (line.end < text_.size()) {
            const bool crLf = text_[line.end] == '\r' && line.end + 1 < text_.size() &&
                              text_[line.end + 1] == '\n';
            line.end += crLf ? 2 : 1;
        }
        at_ = line.end;
        return true;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

struct ParsedLine {
    enum class Kind { Blank, Section, Entry } kind = Kind::Blank;
    std::string_view name;                 // the section's or the key's name
    std::optional<std::string_view> value; // an entry's value, if its line has '='
};

ParsedLine ParseLine(std::string_view content) {
    ParsedLine parsed;
    std::size_t first = 0;
    while (first < content.size() && IsBlank(content[first])) {
        ++first;
    }
    if (first == content.size()) {
        return parsed;
    }
    const std::string_view rest = content.substr(first);
    if (rest.front() == '[') {
        // Searching from the back lets a name contain ']': [a]b] names the section a]b. Without
        // any ']' the line falls through and is treated as an entry.
        const std::size_t close = rest.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            parsed.kind = ParsedLine::Kind::Section;
            parsed.name = TrimIniBlanks(UpToNul(rest.substr(1, close - 1)));
            return parsed;
        }
    }
    parsed.kind = ParsedLine::Kind::Entry;
    const std::size_t equals = rest.find('=');
    // With no '=' the position is npos, and substr then takes the whole line as the key. Only the
    // first '=' divides the line, so a=b=c has the key a and the value b=c.
    parsed.name = TrimIniBlanks(UpToNul(rest.substr(0, equals)));
    if (equals != std::string_view::npos) {
        parsed.value = TrimIniBlanks(UpToNul(rest.substr(equals + 1)));
    }
    return parsed;
}

// The name asked for is cut and trimmed like the names in the file, otherwise the two could not
// match.
std::string_view QueryName(std::string_view name) {
    return TrimIniBlanks(UpToNul(name));
}

std::string_view LineEndingOf(std::string_view text) {
    const std::size_t stop = text.find_first_of("\r\n");
    if (stop == std::string_view::npos) {
        return "\r\n";
    }
    if (text[stop] == '\n') {
        return "\n";
    }
    return stop + 1 < text.size() && text[stop + 1] == '\n' ? "\r\n" : "\r";
}

bool HasLineBreakOrNul(std::string_view text) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end in front of
    // it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

std::string_view TrimIniBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    section = QueryName(section);
    key = QueryName(key);
    // The lines before the first section header make up the section with the empty name.
    bool inSection = section.empty();
    LineReader reader(text);
    Line line;
    while (reader.Next(line)) {
        const ParsedLine parsed = ParseLine(text.substr(line.begin, line.contentEnd - line.begin));
        if (parsed.kind == ParsedLine::Kind::Section) {
            if (inSection) {
                return std::nullopt; // the end of the first section of that name
            }
            inSection = !section.empty() && SameName(parsed.name, section);
        } else if (parsed.kind == ParsedLine::Kind::Entry && inSection &&
                   SameName(parsed.name, key)) {
            // The first matching line decides even when it has no '=' and so no value; a later
            // duplicate is not looked at.
            return parsed.value;
        }
    }
    return std::nullopt;
}

std::string_view UnquoteIniValue(std::string_view value) {
    // The size check stops a lone quote from counting as its own partner. Only one pair is
    // removed, and quotes that differ stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool IsStorableIniEntry(std::string_view section, std::string_view key, std::string_view value) {
    // The emptiness test has to come before key.front(). A key starting with '[' could be parsed
    // as a section header, and one with '=' would be split too early. A ']' in the section name is
    // allowed because ParseLine looks for the last one.
    return !section.empty() && !HasLineBreakOrNul(section) && !key.empty() &&
           !HasLineBreakOrNul(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && !HasLineBreakOrNul(value) && value.size() <= kMaxIniValueLength;
}

bool SetIniValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value) {
    const std::string lineEnding(LineEndingOf(text));
    bool inSection = false;
    bool sectionFound = false;
    Line lastFilled; // the section's last non-blank line, the header at first
    LineReader reader(text);
    Line line;
    while (reader.Next(line)) {
        const ParsedLine parsed =
            ParseLine(std::string_view(text).substr(line.begin, line.contentEnd - line.begin));
        if (parsed.kind == ParsedLine::Kind::Section) {
            if (inSection) {
                break;
            }
            if (!sectionFound && SameName(parsed.name, section)) {
                inSection = sectionFound = true;
                // Starting at the header puts the first entry of an empty section directly below
                // it.
                lastFilled = line;
            }
            continue;
        }
        if (!inSection || parsed.kind == ParsedLine::Kind::Blank) {
            continue;
        }
        // Blank lines do not move this mark, so a new entry goes above the empty lines that
        // separate this section from the next.
        lastFilled = line;
        if (SameName(parsed.name, key)) {
            // The stored value is compared with its quotes still on, so adding or removing quotes
            // counts as a change. A key without '=' has no value and is rewritten even when the
            // new value is empty.
            if (parsed.value && *parsed.value == value) {
                return false;
            }
            // The name is copied first because it points into the text about to be replaced.
            // Indentation and blanks around '=' are dropped, while the line's own ending stays.
            std::string replacement(parsed.name);
            replacement += '=';
            replacement += value;
            text.replace(line.begin, line.contentEnd - line.begin, replacement);
            return true;
        }
    }

    std::string entry(key);
    entry += '=';
    entry += value;
    entry += lineEnding;
    if (sectionFound) {
        // When the file stops right after this line, a line break must come first: [A] alone
        // becomes [A], CR LF, k=v, CR LF. Otherwise the entry would be glued to that line.
        const bool ended = lastFilled.end > lastFilled.contentEnd;
        text.insert(lastFilled.end, ended ? entry : lineEnding + entry);
        return true;
    }
    // An unfinished last line is closed first, or the new header would become part of it.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        text += lineEnding;
    }
    text += '[';
    text += section;
    text += ']';
    text += lineEnding;
    text += entry;
    return true;
}

} // namespace settings
