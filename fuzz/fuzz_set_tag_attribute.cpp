// SetTagAttribute on any document, caret and attribute text: no crash; a
// caret outside an opening tag with its ">" changes nothing at all;
// otherwise only the tag changes, it stays one tag ("<" ... ">") holding the
// attribute, and the caret ends before its ">". Writing the same ordinary
// attribute (NAME="value") twice gives the same tag as writing it once,
// where the tag's quotes pair up and it holds no second "<".
#include "attributes/TagLocator.h"
#include "attributes/TagRewrite.h"
#include "editing/MemoryEditor.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

namespace {

// NAME="value" from any bytes: the letters make the name, the value keeps
// every byte that can stand between double quotes without ending the value
// or the tag.
std::string OrdinaryAttribute(std::string_view bytes) {
    std::string name, value;
    for (char c : bytes) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            name += c;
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
    const pcorn::TagSearch tag = pcorn::FindTagAt(before, caret);
    const bool opening = !pcorn::TagNameAt(before, caret).empty();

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

    // Once is as good as twice for an ordinary attribute.
    const std::string_view inside(before.data() + tag.start + 1, tag.length - 2);
    if (std::count(inside.begin(), inside.end(), '"') % 2 == 0 &&
        inside.find('<') == std::string_view::npos) {
        const std::string ordinary = OrdinaryAttribute(attribute);
        pcorn::MemoryEditor once;
        once.setText(before);
        once.setSelection(caret, 0);
        FUZZ_CHECK(pcorn::SetTagAttribute(once, ordinary));
        const std::string first = once.text();
        const std::size_t firstCaret = once.selStart();
        FUZZ_CHECK(pcorn::SetTagAttribute(once, ordinary));
        FUZZ_CHECK(once.text() == first && once.selStart() == firstCaret);
    }
    return 0;
}
