/*
 * Pure string functions strip or collect tags, and the editor commands below them read the
 * selection, pass it through one of these and hand the result to InsertText in a single call.
 * GetTag alone leaves the text as it is and fills a TagMemory instead. The scans keep no nesting
 * or quote state, so a ">" inside a quoted attribute value already ends the tag.
 */
#include "editing/TagCommands.h"

namespace pcorn {

namespace {

// Erases the bytes a..b of s when both exist and b is not before a.
void EraseSpan(std::string& s, std::size_t a, std::size_t b) {
    if (a != std::string::npos && b != std::string::npos && b >= a) s.erase(a, b - a + 1);
}

} // namespace

std::string WithoutOutermostTags(std::string_view selected) {
    std::string s(selected);
    EraseSpan(s, s.find('<'), s.find('>'));
    // Searches the already shortened string, so a lone tag is not erased twice: "<b>x" is "x" by
    // now and both searches give npos.
    EraseSpan(s, s.rfind('<'), s.rfind('>'));
    return s;
}

std::string WithoutTags(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool outside = true;
    for (char ch : s) {
        if (ch == '<') outside = false;
        if (outside) out += ch;
        // Tested after the append, as "<" is before it, so that both delimiters are dropped.
        if (ch == '>') outside = true;
    }
    return out;
}

std::string OnlyTags(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool keep = true;
    for (char ch : s) {
        if (ch == '<') keep = true;
        if (keep || ch == '\r' || ch == '\n') out += ch;
        if (ch == '>') keep = false;
    }
    return out;
}

TagMemory CaptureTags(std::string_view s) {
    TagMemory pair;
    bool keep = true, back = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '<') keep = true;
        if (keep || ch == '\r' || ch == '\n') (back ? pair.LastBackTag : pair.LastFrontTag) += ch;
        if (ch == '>') {
            // The ">" itself is already stored, so the switch affects only later bytes:
            // "<b><i>x</i></b>" gives "<b><i>" and "</i></b>".
            if (i + 1 >= s.size() || s[i + 1] != '<') back = true;
            keep = false;
        }
    }
    return pair;
}

void DeleteOutTag(EditorControl& editor) {
    const std::string selected = editor.selectedText();
    if (selected.empty()) return;
    const std::string s = WithoutOutermostTags(selected);
    InsertText(editor, s);
    const std::size_t caret = editor.caretPos();
    // Relies on InsertText leaving the caret right after s.
    editor.setSelection(caret - s.size(), s.size());
}

void DeleteTags(EditorControl& editor) {
    if (editor.selLength() == 0) editor.selectAll();
    // An empty document has nothing to remove; inserting nothing would
    // only take the place of the user's last undo action.
    const std::string selected = editor.selectedText();
    if (selected.empty()) return;
    InsertText(editor, WithoutTags(selected));
}

void DeleteText(EditorControl& editor) {
    if (editor.selLength() == 0) editor.selectAll();
    const std::string selected = editor.selectedText();
    if (selected.empty()) return;
    InsertText(editor, OnlyTags(selected));
}

void GetTag(EditorControl& editor, TagMemory& memory) {
    const std::size_t start = editor.selStart();
    const std::size_t length = editor.selLength();
    if (length == 0) return;
    memory = CaptureTags(editor.selectedText());
    editor.setSelection(start + length, 0);
}

} // namespace pcorn
