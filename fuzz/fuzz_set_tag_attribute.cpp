// SetTagAttribute on any document, caret and attribute text, checked
// against a plain reading of the rules:
// - the tag around the caret begins at the nearest "<" before the caret and
//   ends at the first ">" outside a quoted value (a double or single quote
//   that begins a value, after "="); a "<" or the end of the text first
//   means it has no end, and nothing changes;
// - the editor's reading of the caret's neighbourhood agrees with the
//   reading of the whole text;
// - only the tag changes, it stays one tag holding the attribute, and the
//   caret ends before its ">";
// - for an ordinary attribute (NAME="value"), every other attribute of the
//   tag stays as it was, none is swallowed or split, and the new one is an
//   attribute of its own; writing it twice gives what writing it once gave;
//   a "/" that closes the tag right after a quoted value or the name alone
//   stays at the tag's end, no part of any attribute.
#include "attributes/TagLocator.h"
#include "attributes/TagRewrite.h"
#include "editing/MemoryEditor.h"
#include "text/Sjis.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"

namespace {

bool Blank(char b) {
    return b == ' ' || b == '\t' || b == '\r' || b == '\n' || b == '\f';
}

// The reference reading of a tag's quoted values: true for the bytes of a
// quoted value, its quotes included. A quote opens one only right after a
// name's "=" (blanks between allowed); an unquoted value runs to a blank,
// and an "=" or a quote inside it is one of its bytes. The reading starts
// at the tag's name, which is read like an unquoted value.
struct Quotes {
    char open = 0;
    bool afterEquals = false;
    bool inValue = true;
    bool take(char b) {
        if (open) {
            if (b == open) open = 0;
            return true;
        }
        if (afterEquals) {
            if (b == '"' || b == '\'') {
                open = b;
                afterEquals = false;
                return true;
            }
            if (!Blank(b)) {
                afterEquals = false;
                inValue = true;
            }
            return false;
        }
        if (inValue) {
            inValue = !Blank(b);
            return false;
        }
        afterEquals = b == '=';
        return false;
    }
};

// The whole tag around caret, "<" through ">", by the rules above.
std::optional<std::pair<std::size_t, std::size_t>> ReferenceTag(std::string_view text,
                                                                std::size_t caret) {
    const std::size_t open = caret == 0 ? std::string_view::npos : text.rfind('<', caret - 1);
    if (open == std::string_view::npos) return std::nullopt;
    Quotes quotes;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '<') return std::nullopt;
        if (quotes.take(text[i])) continue;
        if (text[i] == '>') {
            if (i < caret) return std::nullopt;
            return std::pair{open, i - open + 1};
        }
    }
    return std::nullopt;
}

// Whether an attribute's text ends after a name's "=" (and blanks), read
// from between attributes.
bool WaitsForValue(std::string_view attribute) {
    Quotes quotes;
    quotes.inValue = false;
    for (char b : attribute)
        quotes.take(b);
    return quotes.afterEquals;
}

// The attributes of a tag's inside, each without the blanks around it:
// pieces split at blanks outside quoted values; a name followed by a piece
// that begins with "=" joins it, and a name and "=" with nothing after the
// "=" (WaitsForValue) take the next piece as their value.
std::vector<std::string> ReferenceAttributes(std::string_view inside) {
    std::vector<std::string> pieces{""};
    Quotes quotes;
    for (char b : inside) {
        const bool quoted = quotes.take(b);
        if (!quoted && Blank(b)) {
            if (!pieces.back().empty()) pieces.emplace_back();
            continue;
        }
        pieces.back() += b;
    }
    if (pieces.back().empty()) pieces.pop_back();
    std::vector<std::string> attributes;
    for (std::size_t j = 1; j < pieces.size();) {
        std::string a = pieces[j++];
        if (a.find('=') == std::string::npos && j < pieces.size() && pieces[j].front() == '=')
            a += " " + pieces[j++];
        if (WaitsForValue(a) && j < pieces.size()) a += " " + pieces[j++];
        attributes.push_back(a);
    }
    return attributes;
}

// The inside without a "/" that closes the tag right after a quoted value
// or after the name alone.
std::string_view WithoutClosingSlash(std::string_view inside) {
    if (inside.size() < 2 || inside.back() != '/') return inside;
    Quotes quotes;
    bool lastQuoted = false, blanks = false;
    for (std::size_t i = 0; i + 1 < inside.size(); ++i) {
        lastQuoted = quotes.take(inside[i]);
        if (!lastQuoted && Blank(inside[i])) blanks = true;
    }
    if (quotes.open) return inside;
    const char before = inside[inside.size() - 2];
    const bool afterQuote = lastQuoted && (before == '"' || before == '\'');
    const bool afterName = !blanks && inside.find('=') == std::string_view::npos;
    return afterQuote || afterName ? inside.substr(0, inside.size() - 1) : inside;
}

std::string KeyOf(std::string_view attribute) {
    std::string key(attribute.substr(0, attribute.find_first_of("= \t\r\n\f")));
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return key;
}

// NAME="value" from any bytes: the letters make the name, the value keeps
// every byte that can stand between double quotes without ending the value
// or the tag.
std::string OrdinaryAttribute(std::string_view bytes) {
    std::string name, value;
    for (char c : bytes) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            name += char(c & ~0x20);
        else if (c != '"' && c != '<' && c != '>' && c != '\r' && c != '\n')
            value += c;
    }
    if (name.empty()) name = "SRC";
    return name + "=\"" + value + '"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Two bytes choose the caret, one the length of the attribute text; the
    // attribute text and then the document follow.
    const std::size_t caretPick = data[0] | (data[1] << 8);
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t attributeLength = std::min<std::size_t>(data[2], rest.size());
    const std::string_view attribute = rest.substr(0, attributeLength);
    const std::string_view document = rest.substr(attributeLength);

    pcorn::MemoryEditor editor;
    editor.setText(document);
    editor.setSelection(caretPick % (editor.textLength() + 1), 0);
    const std::string before = editor.text();
    const std::size_t caret = editor.selStart();

    // The editor's reading agrees with the whole text's, and with the
    // reference.
    const pcorn::TagSearch tag = pcorn::FindTagAt(before, caret);
    const std::string name = pcorn::TagNameAt(before, caret);
    const pcorn::CaretTag near = pcorn::TagAtCaret(editor);
    FUZZ_CHECK(near.name == name && near.tag.found == tag.found && near.tag.start == tag.start &&
               near.tag.length == tag.length && near.tag.metOpen == tag.metOpen &&
               near.tag.leftmostOpen == tag.leftmostOpen);
    // The same far from the edges of the pieces the editor reads first:
    // double-byte text around the document puts those edges in the middle
    // of characters.
    {
        std::string pad;
        for (int i = 0; i < 400; ++i)
            pad += "\x95\x5C";
        pcorn::MemoryEditor padded;
        padded.setText(pad + before + pad);
        padded.setSelection(pad.size() + caret, 0);
        const pcorn::CaretTag far = pcorn::TagAtCaret(padded);
        // (A lone first byte at the document's end joins the padding.)
        const std::size_t at = padded.selStart();
        const pcorn::TagSearch whole = pcorn::FindTagAt(padded.text(), at);
        FUZZ_CHECK(far.name == pcorn::TagNameAt(padded.text(), at));
        FUZZ_CHECK(far.tag.found == whole.found && far.tag.start == whole.start &&
                   far.tag.length == whole.length && far.tag.metOpen == whole.metOpen &&
                   far.tag.leftmostOpen == whole.leftmostOpen);
    }
    const auto reference = ReferenceTag(before, caret);
    FUZZ_CHECK(tag.found == reference.has_value());
    if (reference) FUZZ_CHECK(tag.start == reference->first && tag.length == reference->second);
    const bool opening = !name.empty();

    const bool rewritten = pcorn::SetTagAttribute(editor, attribute);
    const std::string after = editor.text();
    if (!rewritten) {
        FUZZ_CHECK(after == before);
        FUZZ_CHECK(editor.selStart() == caret && editor.selLength() == 0);
        FUZZ_CHECK(attribute.empty() || !tag.found || !opening);
        return 0;
    }
    FUZZ_CHECK(tag.found && opening && !attribute.empty());
    // The bytes before and after the tag are untouched.
    const std::size_t tail = before.size() - (tag.start + tag.length);
    FUZZ_CHECK(after.size() >= tag.start + tail + 2);
    FUZZ_CHECK(after.compare(0, tag.start, before, 0, tag.start) == 0);
    FUZZ_CHECK(after.compare(after.size() - tail, tail, before, before.size() - tail, tail) == 0);
    const std::size_t newLength = after.size() - tag.start - tail;
    const std::string_view newTag(after.data() + tag.start, newLength);
    FUZZ_CHECK(newTag.front() == '<' && newTag.back() == '>');
    FUZZ_CHECK(editor.selLength() == 0 && editor.selStart() == tag.start + newLength - 1);
    // The attribute is in the tag (a lone line end in it became CR LF).
    if (attribute.find_first_of("\r\n") == std::string_view::npos)
        FUZZ_CHECK(newTag.find(attribute) != std::string_view::npos);

    // An ordinary attribute replaces the attributes of its name and leaves
    // every other one as it was; without one of its name it is added as an
    // attribute of its own.
    const std::string ordinary = OrdinaryAttribute(attribute);
    const std::string_view oldInside(before.data() + tag.start + 1, tag.length - 2);
    pcorn::MemoryEditor once;
    once.setText(before);
    once.setSelection(caret, 0);
    FUZZ_CHECK(pcorn::SetTagAttribute(once, ordinary));
    const std::string first = once.text();
    const std::size_t firstCaret = once.selStart();
    const std::string_view onceInside(first.data() + tag.start + 1,
                                      first.size() - tail - tag.start - 2);
    FUZZ_CHECK(WithoutClosingSlash(oldInside).size() == oldInside.size() ||
               first.compare(first.size() - tail - 2, 2, "/>") == 0);
    const std::vector<std::string> old = ReferenceAttributes(WithoutClosingSlash(oldInside));
    std::vector<std::string> expected;
    const std::string key = KeyOf(ordinary);
    bool matched = false;
    for (const std::string& a : old) {
        const bool same = pcorn::EqualIgnoringAsciiCase(KeyOf(a), key) && !KeyOf(a).empty();
        expected.push_back(same ? ordinary : a);
        matched = matched || same;
    }
    std::vector<std::string> got = ReferenceAttributes(WithoutClosingSlash(onceInside));
    if (!matched) {
        // The new attribute stands once, on its own; the rest are the old
        // ones in their order.
        const auto at = std::find(got.begin(), got.end(), ordinary);
        FUZZ_CHECK(at != got.end());
        got.erase(at);
    }
    FUZZ_CHECK(got == expected);
    // Once is as good as twice.
    FUZZ_CHECK(pcorn::SetTagAttribute(once, ordinary));
    FUZZ_CHECK(once.text() == first && once.selStart() == firstCaret);
    return 0;
}
