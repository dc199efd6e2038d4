#include "attributes/TagRewrite.h"

#include "attributes/AttributeActions.h"
#include "attributes/TagLocator.h"
#include "editing/Insertion.h"
#include "text/Sjis.h"

#include <vector>

namespace pcorn {

namespace {

// One piece of a tag's inside: the blanks before it [sep, body) and its
// text [body, end). Offsets into the inside; the pieces follow each other
// without gaps.
struct Piece {
    std::size_t sep;
    std::size_t body;
    std::size_t end;
};

// Splits the inside at blanks outside quoted values (TagQuotes: double or
// single quotes that begin a value). The first piece is the tag's name (no
// blanks before it); a run of blanks at the end forms a last piece with an
// empty text. Quotes, "=", blanks and line ends are never the second byte of
// a double-byte character, so the split is byte by byte.
std::vector<Piece> SplitInside(std::string_view inside) {
    std::vector<Piece> pieces{{0, 0, 0}};
    TagQuotes quotes;
    bool inBlanks = false;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char b = inside[i];
        const bool quoted = quotes.step(b);
        if (!quoted && IsTagSpace(b)) {
            if (!inBlanks) {
                pieces.back().end = i;
                pieces.push_back({i, i, i});
                inBlanks = true;
            }
            continue;
        }
        if (inBlanks) {
            pieces.back().body = i;
            inBlanks = false;
        }
    }
    if (inBlanks) pieces.back().body = inside.size();
    pieces.back().end = inside.size();
    return pieces;
}

// One attribute: its blanks [sep, body), its text [body, end) and its name.
struct Attribute {
    std::size_t sep;
    std::size_t body;
    std::size_t end;
    std::string_view name;
};

std::string_view TextOf(std::string_view inside, const Piece& piece) {
    return inside.substr(piece.body, piece.end - piece.body);
}

// Whether an attribute's text is a name and "=" still waiting for its value
// (NAME=, NAME =): read as TagQuotes reads it, it ends after a name's "=".
// An unquoted value that ends in "=" (a.cgi?q=, dGVzdA==) has its value
// already.
bool WaitsForValue(std::string_view text) {
    TagQuotes quotes(false);
    for (char b : text)
        quotes.step(b);
    return quotes.waitsForValue();
}

// The attributes after the name. Blanks may stand on either side of an
// attribute's "=": a name without "=" takes a following piece that begins
// with "=" (NAME =value), and a name and "=" with nothing after them take
// the piece after them as their value (NAME= value, NAME = value).
std::vector<Attribute> Attributes(std::string_view inside, const std::vector<Piece>& pieces) {
    std::vector<Attribute> attributes;
    std::size_t j = 1;
    while (j < pieces.size()) {
        const Piece& piece = pieces[j++];
        std::string_view text = TextOf(inside, piece);
        const std::size_t eq = text.find('=');
        Attribute a{piece.sep, piece.body, piece.end, text.substr(0, eq)};
        if (eq == std::string_view::npos && !text.empty() && j < pieces.size() &&
            TextOf(inside, pieces[j]).starts_with('='))
            a.end = pieces[j++].end;
        if (WaitsForValue(inside.substr(a.body, a.end - a.body)) && j < pieces.size() &&
            !TextOf(inside, pieces[j]).empty())
            a.end = pieces[j++].end;
        attributes.push_back(a);
    }
    return attributes;
}

// Whether the inside ends in an XML-style "/" that closes the tag right
// after a quoted value or after the name alone (<BR/>, <IMG SRC="a"/>).
// Such a "/" belongs to neither: it stays just before the ">". After an
// unquoted value (SRC=a/) the "/" is the value's last letter.
bool EndsWithClosingSlash(std::string_view inside) {
    if (inside.size() < 2 || !inside.ends_with('/')) return false;
    TagQuotes quotes;
    bool blanks = false, lastQuoted = false;
    for (std::size_t i = 0; i + 1 < inside.size(); ++i) {
        lastQuoted = quotes.step(inside[i]);
        if (!lastQuoted && IsTagSpace(inside[i])) blanks = true;
    }
    if (quotes.step('/')) return false; // inside a value still open
    const char before = inside[inside.size() - 2];
    if (lastQuoted && (before == '"' || before == '\'')) return true;
    return !blanks && inside.find('=') == std::string_view::npos;
}

} // namespace

std::string_view AttributeKey(std::string_view attributeText) {
    return attributeText.substr(0, attributeText.find('='));
}

std::string RewriteTag(std::string_view tag, std::string_view attributeText) {
    if (tag.size() < 2 || tag.front() != '<' || tag.back() != '>') return std::string(tag);
    std::string_view inside = tag.substr(1, tag.size() - 2);
    const bool closingSlash = EndsWithClosingSlash(inside);
    if (closingSlash) inside.remove_suffix(1);
    const std::string_view end = closingSlash ? "/>" : ">";
    const std::string_view key = AttributeKey(attributeText);
    const std::vector<Piece> pieces = SplitInside(inside);
    const std::vector<Attribute> attributes = Attributes(inside, pieces);

    std::string out;
    out.reserve(tag.size() + attributeText.size() + 1);
    out += '<';
    out.append(inside.substr(0, pieces.front().end));
    bool matched = false;
    for (const Attribute& a : attributes) {
        if (EqualIgnoringAsciiCase(a.name, key)) {
            out.append(inside.substr(a.sep, a.body - a.sep)).append(attributeText);
            matched = true;
        } else {
            out.append(inside.substr(a.sep, a.end - a.sep));
        }
    }
    if (matched) return out += end;

    // Added after the last attribute: blanks that end the tag, and an XML
    // style "/" standing on its own before them, stay at the end; so does an
    // attribute whose "=" has no value yet, which would take the new one as
    // its value.
    auto textOf = [&](const Attribute& a) { return inside.substr(a.body, a.end - a.body); };
    std::size_t last = attributes.size();
    if (last > 0 && textOf(attributes[last - 1]).empty()) --last;
    if (last > 0 && textOf(attributes[last - 1]) == "/") --last;
    while (last > 0 && WaitsForValue(textOf(attributes[last - 1])))
        --last;
    const std::size_t at = last == 0 ? pieces.front().end : attributes[last - 1].end;
    out.resize(1 + at);
    out.append(" ").append(attributeText).append(inside.substr(at)).append(end);
    return out;
}

bool SetTagAttribute(EditorControl& editor, std::string_view attributeText) {
    if (attributeText.empty()) return false;
    // Only an opening tag with a name carries attributes; a tag without its
    // end is left alone.
    const CaretTag at = TagAtCaret(editor);
    if (at.name.empty() || !at.tag.found) return false;
    const TagSearch& tag = at.tag;
    const std::string old = editor.textRange(tag.start, tag.length).bytes;
    const std::string rewritten = RewriteTag(old, attributeText);
    // An unchanged tag (a flag set again) is not inserted, so the user's
    // undo and the document's saved state survive.
    if (rewritten == old) {
        editor.setSelection(tag.start + tag.length - 1, 0);
        return true;
    }
    editor.setSelection(tag.start, tag.length);
    InsertText(editor, rewritten);
    // The caret stood after the inserted tag (the control may have made a
    // lone line end of the value a CR LF): one back is before its ">".
    editor.setSelection(editor.caretPos() - 1, 0);
    return true;
}

bool ApplyAttributeItem(EditorControl& editor, int itemTag, std::string_view value) {
    const AttributeAction* action = FindAttributeAction(itemTag);
    if (action == nullptr) return false;
    if (action->source != ValueSource::None && value.empty()) return false;
    return SetTagAttribute(editor, AttributeText(*action, value));
}

} // namespace pcorn
