// The rule of the editor's tag colouring: which bytes of a line of the
// document are a tag name, an attribute name, an attribute value, a comment
// or a character reference. The colouring is only shown, never stored: the
// document's bytes are not touched.
//
// A line is read as the tag locator reads the document: a tag runs from "<"
// to its ">" outside quoted values (double or single quotes), a comment
// from "<!--" to "-->", and both may run over several lines, so each line
// starts in the state the previous line ended in. Every byte the rule looks
// at ("<", ">", quotes, "=", "-", "!", "&", ";", "#", blanks) is below 0x40
// and so never the second byte of a double-byte character; names and
// references are read character by character, so no span ever ends inside
// a double-byte character.
//
// Used by the platform's highlighter, which colours the lines it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pcorn {

// What a span of a line is.
enum class ColourKind : std::uint8_t {
    TagName,        // "<", "</", the element name, ">" and "/>"
    AttributeName,  // an attribute's name
    AttributeValue, // its value, with its quotes
    Comment,        // "<!--" to "-->"
    Reference,      // "&amp;", "&#233;", "&#x3042;"
};

// Where the scan stands at a line's start or end.
enum class ColourState : std::uint8_t {
    Text,         // outside tags and comments
    Tag,          // inside a tag, between attributes
    AfterName,    // after an attribute's name: "=" may follow
    BeforeValue,  // after "=": the value follows
    DoubleQuoted, // inside a value in double quotes
    SingleQuoted, // inside a value in single quotes
    Comment,      // inside a comment
};

// A coloured run of bytes: start and length within the line.
struct ColourSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    ColourKind kind = ColourKind::TagName;

    bool operator==(const ColourSpan&) const = default;
};

// The spans of one line (its bytes without the line break) that begins in
// state; the state at the line's end is stored in state. Spans come in
// order and do not overlap; bytes outside every span are plain text.
std::vector<ColourSpan> ColourLine(std::string_view line, ColourState& state);
// The same rule on the line as the editor shows it (UTF-16, as the codec
// decodes the bytes): the spans are in UTF-16 units and cover the same
// characters, since every character the rule looks at is ASCII.
std::vector<ColourSpan> ColourLine(std::u16string_view line, ColourState& state);

// The state at the end of line, begun in state, without collecting spans:
// the fast walk over the lines above the first one shown.
ColourState AdvanceColourState(std::string_view line, ColourState state);
ColourState AdvanceColourState(std::u16string_view line, ColourState state);

// The colours of the five kinds (0xRRGGBB, in the order of ColourKind) for
// text on the given background: a dark set on a light background, a light
// set on a dark one, chosen by the background's luminance, so that each
// kind stands out as plainly as the text itself.
struct TagColours {
    std::uint32_t rgb[5];
};
const TagColours& TagColoursFor(std::uint32_t backgroundRgb);

} // namespace pcorn
