#include "attributes/TagLocator.h"

#include "editing/TextCommands.h"

#include <algorithm>

namespace pcorn {

std::string TagNameAt(std::string_view text, std::size_t caret) {
    caret = std::min(caret, text.size());
    // A "<" followed by neither a blank nor a ">" up to the end of the text
    // starts no tag, and the search goes on to the left of it. Once one such
    // "<" was met, a scan from further left that reaches it fails too.
    std::size_t limit = text.size();
    for (std::size_t p = caret; p-- > 0;) {
        const char b = text[p];
        if (b == '>') return {}; // the caret stands after a tag, not in one
        if (b != '<') continue;
        if (p + 1 < text.size() && text[p + 1] == '/') return {}; // a closing tag
        std::size_t q = p + 1;
        while (q < limit && !IsTagSpace(text[q]) && text[q] != '>')
            ++q;
        if (q < limit) return ToUpperSjis(text.substr(p + 1, q - p - 1));
        limit = p;
    }
    return {};
}

TagSearch FindTagAt(std::string_view text, std::size_t caret) {
    TagSearch result;
    caret = std::min(caret, text.size());
    for (std::size_t p = caret; p-- > 0;) {
        const char b = text[p];
        if (b == '>') break;
        if (b != '<') continue;
        // No ">" follows a "<" met before (between the two there is none
        // either, or the search would have stopped), so none follows this.
        std::size_t q = result.metOpen ? std::string_view::npos : text.find('>', p);
        if (q != std::string_view::npos) {
            result.found = true;
            result.start = p;
            result.length = q - p + 1;
            return result;
        }
        result.metOpen = true;
        result.leftmostOpen = p;
    }
    return result;
}

std::string TagNameAtCaret(const EditorControl& editor) {
    return TagNameAt(editor.text(), editor.selStart());
}

bool SelectTagAtCaret(EditorControl& editor) {
    TagSearch tag = FindTagAt(editor.text(), editor.selStart());
    if (tag.found)
        editor.setSelection(tag.start, tag.length);
    else if (tag.metOpen)
        editor.setSelection(tag.leftmostOpen, 0);
    return tag.found;
}

} // namespace pcorn
