#include "editing/TagColouring.h"

#include "text/Sjis.h"

#include <cmath>

namespace pcorn {

namespace {

// The rule reads Shift-JIS bytes and, for the editor's display, the same
// text as UTF-16: every character it looks at is ASCII, the same code in
// both, and a double-byte character is one UTF-16 unit that is never ASCII.
// Code reads a character as an unsigned number.
inline unsigned code(char c) {
    return static_cast<unsigned char>(c);
}
inline unsigned code(char16_t c) {
    return c;
}

// Length of the character at pos: a Shift-JIS character is one or two
// bytes; in UTF-16 every unit is read alone (none of them is ASCII).
inline std::size_t charLength(std::string_view line, std::size_t pos) {
    return CharLengthAt(line, pos);
}
inline std::size_t charLength(std::u16string_view, std::size_t) {
    return 1;
}

// Whether line holds the ASCII text word at pos.
template <typename Char>
bool holdsAt(std::basic_string_view<Char> line, std::size_t pos, std::string_view word) {
    if (pos + word.size() > line.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (code(line[pos + k]) != static_cast<unsigned char>(word[k])) return false;
    return true;
}

// The first of the ASCII characters a or b from pos, or npos. Both are below
// 0x40: a byte equal to one of them is that character, never half of a
// double-byte one.
template <typename Char>
std::size_t findEither(std::basic_string_view<Char> line, std::size_t pos, char a, char b) {
    for (std::size_t i = pos; i < line.size(); ++i)
        if (code(line[i]) == static_cast<unsigned>(a) || code(line[i]) == static_cast<unsigned>(b))
            return i;
    return std::basic_string_view<Char>::npos;
}

// The first "-->" from pos, or npos.
template <typename Char>
std::size_t findCommentEnd(std::basic_string_view<Char> line, std::size_t pos) {
    for (std::size_t i = line.find(Char('-'), pos); i != std::basic_string_view<Char>::npos;
         i = line.find(Char('-'), i + 1))
        if (holdsAt(line, i, "-->")) return i;
    return std::basic_string_view<Char>::npos;
}

bool isBlank(unsigned c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool isAsciiLetter(unsigned c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(unsigned c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(unsigned c) {
    return isAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A byte that may continue an element name after "<" or "</". Names are
// single-byte: a lead byte ends the name before its character.
bool isNameByte(unsigned c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == ':' || c == '_' || c == '.' ||
           c == '!' || c == '?';
}

// The end of the character reference that starts with the "&" at pos, or
// pos when none starts there: "&name;", "&#digits;" or "&#xhex;".
template <typename Char>
std::size_t referenceEnd(std::basic_string_view<Char> line, std::size_t pos) {
    std::size_t i = pos + 1;
    const std::size_t n = line.size();
    std::size_t first = i;
    if (i < n && code(line[i]) == '#') {
        ++i;
        if (i < n && (code(line[i]) == 'x' || code(line[i]) == 'X')) {
            first = ++i;
            while (i < n && isHexDigit(code(line[i])))
                ++i;
        } else {
            first = i;
            while (i < n && isAsciiDigit(code(line[i])))
                ++i;
        }
    } else {
        if (i >= n || !isAsciiLetter(code(line[i]))) return pos;
        while (i < n && (isAsciiLetter(code(line[i])) || isAsciiDigit(code(line[i]))))
            ++i;
    }
    if (i == first || i >= n || code(line[i]) != ';') return pos;
    return i + 1;
}

// Collects spans, or (Collect false) only follows the state.
template <typename Char, bool Collect> class Scanner {
public:
    explicit Scanner(std::vector<ColourSpan>* spans) : spans_(spans) {}

    ColourState run(std::basic_string_view<Char> line, ColourState state) {
        constexpr std::size_t npos = std::basic_string_view<Char>::npos;
        const std::size_t n = line.size();
        std::size_t i = 0;
        // Where the open value or comment began: the line's start when the
        // previous line left it open.
        std::size_t openStart = 0;
        while (i < n) {
            const unsigned c = code(line[i]);
            switch (state) {
            case ColourState::Text: {
                const std::size_t at = findEither(line, i, '<', '&');
                if (at == npos) return state;
                i = at;
                if (code(line[i]) == '&') {
                    const std::size_t end = referenceEnd(line, i);
                    if (end == i) {
                        ++i;
                    } else {
                        emit(i, end, ColourKind::Reference);
                        i = end;
                    }
                    break;
                }
                if (holdsAt(line, i, "<!--")) {
                    openStart = i;
                    state = ColourState::Comment;
                    // "<!-->" and "<!--->" are whole comments.
                    i += 2;
                    break;
                }
                std::size_t j = i + 1;
                if (j < n && code(line[j]) == '/') ++j;
                if (j >= n || !(isAsciiLetter(code(line[j])) || code(line[j]) == '!' ||
                                code(line[j]) == '?')) {
                    ++i; // a "<" that opens no tag is text
                    break;
                }
                while (j < n && isNameByte(code(line[j])))
                    ++j;
                emit(i, j, ColourKind::TagName);
                state = ColourState::Tag;
                i = j;
                break;
            }
            case ColourState::Tag:
                if (isBlank(c)) {
                    ++i;
                } else if (c == '>') {
                    emit(i, i + 1, ColourKind::TagName);
                    state = ColourState::Text;
                    ++i;
                } else if (c == '/' && i + 1 < n && code(line[i + 1]) == '>') {
                    emit(i, i + 2, ColourKind::TagName);
                    state = ColourState::Text;
                    i += 2;
                } else if (c == '<') {
                    // A tag without its ">": the next tag begins here.
                    state = ColourState::Text;
                } else if (c == '=') {
                    state = ColourState::BeforeValue;
                    ++i;
                } else if (c == '"' || c == '\'') {
                    openStart = i;
                    state = c == '"' ? ColourState::DoubleQuoted : ColourState::SingleQuoted;
                    ++i;
                } else {
                    std::size_t j = i;
                    while (j < n) {
                        const unsigned d = code(line[j]);
                        if (isBlank(d) || d == '>' || d == '=' || d == '<' || d == '"' ||
                            d == '\'' || (d == '/' && j + 1 < n && code(line[j + 1]) == '>'))
                            break;
                        j += charLength(line, j);
                    }
                    if (j == i) j = i + 1; // a lone "/" between attributes
                    emit(i, j, ColourKind::AttributeName);
                    state = ColourState::AfterName;
                    i = j;
                }
                break;
            case ColourState::AfterName:
                if (isBlank(c)) {
                    ++i;
                } else if (c == '=') {
                    state = ColourState::BeforeValue;
                    ++i;
                } else {
                    state = ColourState::Tag;
                }
                break;
            case ColourState::BeforeValue:
                if (isBlank(c)) {
                    ++i;
                } else if (c == '"' || c == '\'') {
                    openStart = i;
                    state = c == '"' ? ColourState::DoubleQuoted : ColourState::SingleQuoted;
                    ++i;
                } else if (c == '>' || c == '<') {
                    state = ColourState::Tag;
                } else {
                    // An unquoted value runs to a blank or the tag's end.
                    std::size_t j = i;
                    while (j < n) {
                        const unsigned d = code(line[j]);
                        if (isBlank(d) || d == '>' || d == '<') break;
                        j += charLength(line, j);
                    }
                    emit(i, j, ColourKind::AttributeValue);
                    state = ColourState::Tag;
                    i = j;
                }
                break;
            case ColourState::DoubleQuoted:
            case ColourState::SingleQuoted: {
                const Char quote = state == ColourState::DoubleQuoted ? Char('"') : Char('\'');
                const std::size_t close = line.find(quote, i);
                if (close == npos) {
                    emit(openStart, n, ColourKind::AttributeValue);
                    return state;
                }
                emit(openStart, close + 1, ColourKind::AttributeValue);
                state = ColourState::Tag;
                i = close + 1;
                break;
            }
            case ColourState::Comment: {
                const std::size_t close = findCommentEnd(line, i);
                if (close == npos) {
                    emit(openStart, n, ColourKind::Comment);
                    return state;
                }
                emit(openStart, close + 3, ColourKind::Comment);
                state = ColourState::Text;
                i = close + 3;
                break;
            }
            }
        }
        return state;
    }

private:
    void emit(std::size_t start, std::size_t end, ColourKind kind) {
        if constexpr (Collect) {
            if (end > start) spans_->push_back({start, end - start, kind});
        }
    }

    std::vector<ColourSpan>* spans_;
};

} // namespace

std::vector<ColourSpan> ColourLine(std::string_view line, ColourState& state) {
    std::vector<ColourSpan> spans;
    state = Scanner<char, true>(&spans).run(line, state);
    return spans;
}

std::vector<ColourSpan> ColourLine(std::u16string_view line, ColourState& state) {
    std::vector<ColourSpan> spans;
    state = Scanner<char16_t, true>(&spans).run(line, state);
    return spans;
}

ColourState AdvanceColourState(std::string_view line, ColourState state) {
    return Scanner<char, false>(nullptr).run(line, state);
}

ColourState AdvanceColourState(std::u16string_view line, ColourState state) {
    return Scanner<char16_t, false>(nullptr).run(line, state);
}

namespace {

// Relative luminance of a colour (0 black to 1 white), as contrast is
// judged for reading.
double luminance(std::uint32_t rgb) {
    auto channel = [](unsigned v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}

// clang-format off
//                                  tag name  attr name  value     comment   reference
constexpr TagColours kOnLight = {{0x00008B, 0x800080, 0x8B0000, 0x005C00, 0x663300}};
constexpr TagColours kOnDark  = {{0x6CB0F0, 0x9CDCFE, 0xE0A080, 0x80C070, 0xD7BA7D}};
// clang-format on

} // namespace

const TagColours& TagColoursFor(std::uint32_t backgroundRgb) {
    // The middle in contrast between black and white text: below it white
    // text reads better than black.
    return luminance(backgroundRgb) > 0.179 ? kOnLight : kOnDark;
}

} // namespace pcorn
